/*
 * Shows short cues at world points from a fixed pool that one component holds. Emit checks its
 * input, makes sure that the pool exists and fills a slot, and OnLateUpdate redraws the slot until
 * its time is up. The renderer's enabled flag alone tells whether a slot is busy, so hiding a cue
 * also frees its slot.
 */
#include "feel/effects/battle_feedback.h"

#include "engine/base/log.h"
#include "engine/math/finite.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int CueSortingOrder = 24;
constexpr float BrightestChannel = 2;

Ref<BattleFeedback2D> instance;

// Alpha is fixed at 1 here, since Draw puts its own fade in its place.
Color CueColor(Color color) {
    const auto limited = [](float channel) { return Clamp(channel, 0, BrightestChannel); };
    return {limited(color.r), limited(color.g), limited(color.b), 1};
}

} // namespace

void BattleFeedback2D::Emit(BattleFeedbackKind2D kind, Vec2 position, Color color, Vec2 direction, float strength) {
    if (!IsFinite(position) || !std::isfinite(strength) || strength <= 0) return;
    Warmup();
    // OnCreate disables the component when the pool cannot be built. Cues are dropped here in that
    // case, before they could reach a slot that has no renderer.
    if (!instance->IsActiveAndEnabled()) return;
    instance->BeginCue({.kind = kind,
                        .axis = IsFinite(direction) ? direction.DirectionOr(Vec2::Right) : Vec2::Right,
                        .color = CueColor(color),
                        .strength = Clamp(strength, BattleCue::MinStrength, BattleCue::MaxStrength)},
                       position);
}

void BattleFeedback2D::Warmup() {
    // Inside a scene that is still being built the component wakes later, so it is registered here.
    if (!instance) instance = SceneObject::Create("BattleFeedback2D_Pool").Add<BattleFeedback2D>();
}

void BattleFeedback2D::Clear() {
    if (instance) instance->ClearCues();
}

void BattleFeedback2D::ResetStatics() {
    instance = nullptr;
}

void BattleFeedback2D::OnCreate() {
    // A second pool destroys its own object and leaves the registered one in place. Finding itself
    // registered is normal, because Warmup may have stored it before this runs.
    if (instance && instance != this) return Object().Destroy();
    instance = this;
    try {
        for (int i = 0; i < Capacity; ++i) {
            auto& renderer = Object().CreateChild(fmt::format("Cue_{}", i)).Add<MeshRenderer>();
            renderer.SetEnabled(false);
            renderer.material = NeonMaterials::Plain();
            renderer.sortingOrder = CueSortingOrder;
            slots[i].renderer = renderer;
        }
    } catch (const std::exception& error) {
        SetEnabled(false);
        Log::Warning("[BattleFeedback2D] Local visual feedback disabled: {}", error.what());
    }
}

void BattleFeedback2D::OnLateUpdate() {
    for (const Slot& slot : slots) {
        if (!slot.renderer || !slot.renderer->Enabled()) continue;
        // A cue of 0.3 s that began 0.15 s ago is at 0.5. From 1 on it is hidden instead of drawn.
        const float progress = Time::UnscaledSince(slot.startedAt) / slot.cue.Duration();
        progress < 1 ? slot.cue.Draw(slot.renderer->mesh, progress) : slot.renderer->SetEnabled(false);
    }
}

void BattleFeedback2D::BeginCue(const BattleCue& cue, Vec2 position) {
    Slot& slot = TakeSlot();
    slot.cue = cue;
    slot.startedAt = Time::UnscaledNow();
    slot.renderer->Object().SetPosition(position);
    slot.renderer->SetEnabled(true);
    // Drawn at once, or the mesh could still show the strokes of the slot's previous cue until the
    // next late update.
    cue.Draw(slot.renderer->mesh, 0);
}

BattleFeedback2D::Slot& BattleFeedback2D::TakeSlot() {
    // With every slot busy this goes all the way round, back to the cursor.
    int index = cursor;
    // With the cursor at 23, slot 23 busy and slot 0 free, the search wraps to 0 and the cursor
    // moves on to 1.
    for (int tried = 0; tried < Capacity && slots[index].renderer->Enabled(); ++tried) index = (index + 1) % Capacity;
    cursor = (index + 1) % Capacity;
    return slots[index];
}

void BattleFeedback2D::ClearCues() {
    for (const Slot& slot : slots) {
        if (slot.renderer) slot.renderer->SetEnabled(false);
    }
}

} // namespace Wexmoral::TwoD
