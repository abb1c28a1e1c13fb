/*
 * Runs a wall through intangible, warning and solid states on a timer. StartCycle enters the cycle
 * at the point given by phaseOffset; after that OnUpdate calls AdvanceState once stateEndsAt has
 * passed, and redraws. State, deadline and collider change together in SetState, which keeps the
 * wall solid to physics in the Solid state alone.
 */
#include "arena/mechanics/map_phase_barrier.h"

#include "arena/mechanics/dashed_outline.h"
#include "arena/mechanics/map_targets.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MinimumStateDuration = 0.05f;
constexpr float WarningExtension = 0.16f;
constexpr float OverlapMargin = 0.12f;

} // namespace

void MapPhaseBarrier2D::OnMapActiveChanged(bool active) {
    active ? StartCycle() : SetState(BarrierState::Intangible, 0);
    ApplyVisualState();
}

void MapPhaseBarrier2D::StartCycle() {
    const float solidFrom = intangibleDuration + warningDuration;
    const float cycle = solidFrom + solidDuration;
    // With the default times a cycle is 2.3 + 0.9 + 2.6 = 5.8 s. A phaseOffset of 0.5 gives 2.9 s,
    // past 2.3 but short of 3.2, so the barrier starts in Warning with 0.3 s left.
    const float time = cycle * Repeat(phaseOffset, 1);
    if (time < intangibleDuration) {
        SetState(BarrierState::Intangible, intangibleDuration - time);
    } else if (time < solidFrom) {
        SetState(BarrierState::Warning, solidFrom - time);
    } else {
        SetState(BarrierState::Solid, cycle - time);
    }
}

void MapPhaseBarrier2D::OnUpdate() {
    if (!IsMapActive() || Time::Delta() <= 0) return;
    if (Time::Now() >= stateEndsAt) AdvanceState();
    ApplyVisualState();
}

void MapPhaseBarrier2D::AdvanceState() {
    switch (state) {
        case BarrierState::Intangible: return SetState(BarrierState::Warning, warningDuration);
        case BarrierState::Warning:
            // Closing now would put a solid collider over a fighter. The warning goes on for 0.16
            // s and the test is made again, with no limit on how often.
            if (IsPlayerOverlapping()) return SetState(BarrierState::Warning, WarningExtension);
            SetState(BarrierState::Solid, solidDuration);
            return PlayStateFeedback();
        case BarrierState::Solid: SetState(BarrierState::Intangible, intangibleDuration); return PlayStateFeedback();
    }
}

void MapPhaseBarrier2D::SetState(BarrierState next, float duration) {
    state = next;
    // A duration of 0 still lasts 0.05 s, so a state set that way is held briefly before the next
    // one.
    stateEndsAt = Time::Now() + std::max(duration, MinimumStateDuration);
    barrierCollider->SetEnabled(state == BarrierState::Solid);
}

bool MapPhaseBarrier2D::IsPlayerOverlapping() const {
    // The box is worked out from the collider's numbers, since the collider itself is off during
    // Warning. Abs keeps the size positive under a mirrored scale, and the margin makes the box
    // 0.12 wider and higher than the wall.
    const Vec2 center = Object().TransformPoint(barrierCollider->Offset());
    const Vec2 size = Abs(barrierCollider->Size() * Object().WorldScale()) + Vec2::Splat(OverlapMargin);
    const std::vector<Collider*> inside = Physics::OverlapBox(center, size, Object().Rotation());
    return std::any_of(inside.begin(), inside.end(), [](const Collider* collider) { return FighterOf(*collider); });
}

/// A cue at each end: pointing in as the barrier closes, and out as it opens.
void MapPhaseBarrier2D::PlayStateFeedback() const {
    const Vec2 size = barrierCollider->Size();
    // The ends lie along the longer side: a size of 1 by 4 gives (0, 2) and (0, -2). A square uses
    // x.
    const Vec2 toEnd = size.y > size.x ? Vec2{0, size.y / 2} : Vec2{size.x / 2, 0};
    const bool solid = state == BarrierState::Solid;
    for (const Vec2 end : {toEnd, -toEnd}) {
        const Vec2 outward = Object().LocalToWorld().Vector(end).Normalized();
        BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered,
                               Object().TransformPoint(barrierCollider->Offset() + end),
                               solid ? solidColor : warningColor, solid ? -outward : outward, solid ? 0.45f : 0.3f);
    }
}

void MapPhaseBarrier2D::ApplyVisualState() {
    // The phone layout resizes a barrier after it was built.
    if (outlinedSize != barrierCollider->Size()) {
        if (outline) outline->DestroyImmediately();
        outline = CreateIntangibleOutline(*barrierCollider, visualRenderers);
        outlinedSize = barrierCollider->Size();
    }
    if (outline) outline->SetActive(state == BarrierState::Intangible);

    const float flash = Wave01(14 * Time::Now());
    for (const TintedSprite& sprite : visualRenderers) {
        sprite.renderer->SetEnabled(state != BarrierState::Intangible);
        if (state == BarrierState::Solid) {
            sprite.Tint(solidColor, 0.48f);
        } else {
            sprite.Tint(warningColor, 0.45f + 0.5f * flash);
            // Comes after Tint so that this alpha has the last word. It swings between 0.18 and
            // 0.72 with the flash.
            sprite.renderer->color.a = 0.18f + 0.54f * flash;
        }
    }
}

} // namespace Wexmoral::TwoD
