/*
 * Draws short-lived line effects for a fighter's traction attachment with four reused line
 * renderers: a jet takes the first two, a detach pulse all four. Play fixes the kind, start and
 * length and draws at once, then the update advances the time and redraws until the duration is
 * over or the jet's module is gone. A jet re-reads its position and direction from the module and
 * weapon, whereas a pulse keeps the values from Play.
 */
#include "combat/visuals/traction_feedback.h"

#include "combat/attachments/attachment_instance.h"
#include "combat/weapon/weapon.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float JetDuration = 0.24f;
constexpr float DetachDuration = 0.3f;
constexpr float MinJetLength = 0.85f;
constexpr float MaxJetLength = 1.65f;
constexpr Color JetGlow{0.22f, 1.6f, 1.25f, 0.85f};
constexpr Color JetCore{2, 2, 2};
constexpr Color Spark{1.8f, 1.8f, 1.8f};
constexpr std::array SparkAngles{45.0f, -45.0f, 135.0f, -135.0f};

} // namespace

TractionFeedback2D& TractionFeedback2D::Of(SceneObject& fighter) {
    // Inactive children count too, so a disabled feedback object is found again instead of getting
    // a twin.
    if (auto* existing = fighter.GetInChildren<TractionFeedback2D>(Search::IncludeInactive)) return *existing;
    SceneObject& object = fighter.CreateChild("TractionFeedback");
    object.SetLayer(fighter.Layer());
    return object.Add<TractionFeedback2D>();
}

void TractionFeedback2D::OnCreate() {
    // The jet's colours are bright enough as they are, so it keeps the neon shader's own intensity.
    const MaterialPtr material = Material::Create(NeonMaterials::NeonShaderName);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SceneObject& line = Object().CreateChild(fmt::format("TractionJet_{}", i));
        line.SetLayer(Object().Layer());
        lines[i] = line.Add<LineRenderer>();
        lines[i]->material = material;
    }
}

void TractionFeedback2D::Play(AttachmentInstance2D& module, Weapon2D& sourceWeapon, Vec2 forward, float charge01,
                              bool isDetach) {
    if (!IsActiveAndEnabled()) return;
    // Turns all four lines off first, or a jet played over a pulse would leave two sparks
    // standing.
    Stop();
    attachment = module;
    weapon = sourceWeapon;
    detached = isDetach;
    backward = -forward.DirectionOr(Vec2::Right);
    origin = detached ? module.Renderer().WorldBounds().Center() : RearOfModule();
    length = Lerp(MinJetLength, MaxJetLength, charge01);
    elapsed = 0;
    playing = true;

    int order = module.Renderer().sortingOrder;
    // Each line sorts one above the last: on a module of order 5 they get 6 to 9, so the jet's
    // core lies over its glow.
    for (LineRenderer* line : lines) line->sortingOrder = ++order;
    Draw();
}

void TractionFeedback2D::Stop() {
    playing = false;
    for (LineRenderer* line : lines) {
        if (line) line->SetEnabled(false);
    }
}

void TractionFeedback2D::OnUpdate() {
    if (!playing) return;
    if (!detached) {
        if (!HasModule()) return Stop();
        backward = -weapon->FireDirection();
        origin = RearOfModule();
    }
    elapsed += Time::Delta();
    // Ending here, before the draw, keeps t below 1 in Draw, so widths and opacity do not turn
    // negative.
    if (elapsed >= (detached ? DetachDuration : JetDuration)) return Stop();
    Draw();
}

bool TractionFeedback2D::HasModule() const {
    return attachment && attachment->IsMounted() && attachment->Type() == PowerupType2D::Traction &&
           attachment->Renderer().IsActiveAndEnabled();
}

Vec2 TractionFeedback2D::RearOfModule() const {
    const AttachmentColliderProfile2D profile = AttachmentColliderProfiles2D::Get(PowerupType2D::Traction);
    const float x = profile.alphaBoundsOffset.x - profile.alphaBoundsSize.x / 2;
    // The rear is the left edge of the alpha bounds, mirrored for a flipped sprite: an offset of
    // 0.1 and a size of 0.8 give x = -0.3, or 0.3 when flipped.
    return attachment->Object().TransformPoint({attachment->Renderer().flipX ? -x : x, profile.alphaBoundsOffset.y});
}

void TractionFeedback2D::Draw() {
    const float t = elapsed / (detached ? DetachDuration : JetDuration);
    const float fade = 1 - t;
    if (detached) {
        for (std::size_t i = 0; i < SparkAngles.size(); ++i) {
            const Vec2 direction = backward.Rotated(SparkAngles[i]);
            const Vec2 start = origin + direction * (0.05f + 0.5f * t);
            DrawLine(i, start, start + direction * 0.25f * fade, 0.075f * fade, Spark.Faded(fade));
        }
    } else {
        // The jet shoots out and draws back: 70% of its length at the start, all of it at half
        // time, and 70% again towards the end.
        const Vec2 tip = origin + backward * length * (0.7f + 0.3f * std::sin(Pi * t));
        DrawLine(0, origin, tip, 0.23f * fade, JetGlow.Faded(fade));
        DrawLine(1, origin, tip, 0.085f * fade, JetCore.Faded(fade));
    }
}

void TractionFeedback2D::DrawLine(std::size_t index, Vec2 from, Vec2 to, float width, Color color) {
    LineRenderer& line = *lines[index];
    line.SetEnabled(true);
    line.points = {from, to};
    line.SetWidth(width, 0);
    line.SetColor(color, color.WithAlpha(0));
}

} // namespace Wexmoral::TwoD
