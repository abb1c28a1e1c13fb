/*
 * Runs a repeating cycle from the frame update: a warning at the end of each period, one outward
 * throw once the next period starts, then a fading release. The phase is measured from activation,
 * and emittedCycle holds the last period for which a pulse was emitted. Both throws use the same
 * falloff and direction rule. The drawing methods write to the same ring, nodes and arrows, so
 * each update picks just one of them.
 */
#include "arena/mechanics/map_kinetic_pulse.h"

#include "arena/mechanics/map_targets.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/screen_shake.h"

namespace Wexmoral::TwoD {

namespace {

constexpr int MaxCuesPerPulse = 4;
constexpr int WarningFlashes = 3;
constexpr float ArrowTravel = 0.22f;
constexpr float NoRelease = -1;

// Squared distances from the centre within which there is no way out but straight up.
constexpr float ThrowCenter = 0.01f;
constexpr float ArrowCenter = 0.001f;

Vec2 Outward(Vec2 offset, float center) {
    // ThrowCenter covers offsets shorter than 0.1, as 0.1 squared is 0.01. The check also keeps a
    // zero vector from being normalized.
    return offset.LengthSquared() < center ? Vec2::Up : offset.Normalized();
}

void TintApart(const TintedSprite& sprite, Color toward, float amount, float alpha, float alphaAmount) {
    // Colour and alpha move by separate amounts, both from baseColor, so repeated calls do not
    // accumulate.
    sprite.renderer->color =
        Lerp(sprite.baseColor, toward, amount).WithAlpha(Lerp(sprite.baseColor.a, alpha, alphaAmount));
}

} // namespace

void MapKineticPulse2D::OnMapActiveChanged(bool active) {
    pulseArea->SetRadius(radius);
    pulseArea->SetEnabled(active);
    activatedAt = Time::Now();
    releaseStartedAt = -Infinity;
    emittedCycle = 0;
    RestoreVisuals();
}

void MapKineticPulse2D::OnUpdate() {
    if (!IsMapActive() || Time::Delta() <= 0) return;

    const float elapsed = std::max(0.0f, Time::Since(activatedAt));
    const float phase = Repeat(elapsed, cycleDuration);
    const float warningStart = cycleDuration - warningDuration;
    // With the default durations the warning spans phases 1.4 to 2.4. At 2.5 seconds the phase is
    // 0.1 and cycle is 1, above an emittedCycle of 0, so the pulse fires.
    const int cycle = FloorToInt(elapsed / std::max(cycleDuration, 1.0f));
    const float release = Time::Since(releaseStartedAt) / ReleaseVisualDuration;
    if (phase >= warningStart) {
        DrawWarning(InverseLerp(warningStart, cycleDuration, phase));
    } else if (cycle > emittedCycle) {
        // Taking over the current cycle, rather than adding one, means that a long frame crossing
        // several periods yields one pulse and not a burst.
        emittedCycle = cycle;
        EmitPulse();
    } else if (release < 1) {
        DrawRelease(release);
    } else {
        RestoreVisuals();
    }
}

void MapKineticPulse2D::EmitPulse() {
    if (Time::Scale() <= 0) return;
    releaseStartedAt = Time::Now();
    ThrowBullets();
    ThrowFighters();
    DrawRelease(0);
    ScreenShake2D::Pulse(0.045f, 0.14f, 50);
}

float MapKineticPulse2D::Falloff(Vec2 offset) const {
    // The factor drops from 1 at the centre to 0.55 at the rim, where the default impulse of 10
    // becomes 5.5.
    return Lerp(1, 0.55f, offset.Length() / std::max(radius, 0.1f));
}

void MapKineticPulse2D::ThrowBullets() {
    for (Bullet2D* bullet : Bullet2D::ActiveBullets()) {
        if (!Touches(bullet->Body(), *pulseArea)) continue;
        const Vec2 offset = bullet->Position() - Object().Position();
        bullet->ApplyKineticPulse(Outward(offset, ThrowCenter), bulletImpulse * Falloff(offset));
    }
}

void MapKineticPulse2D::ThrowFighters() {
    int cues = 0;
    for (GunPlayer2D* fighter : FightersTouching(*pulseArea)) {
        RigidBody& body = fighter->Body();
        if (body.type != BodyType::Dynamic || fighter->IsBunkerMounted() || !IsStillFighting(*fighter)) continue;

        const Vec2 center = body.WorldCenterOfMass();
        const Vec2 offset = center - Object().Position();
        const Vec2 direction = Outward(offset, ThrowCenter);
        // The impulse is an outward speed to reach, not one to add. With a target of 10, a fighter
        // already moving out at 4 gains 6, one coming in at 3 gains 13, and one moving out at 12
        // keeps its speed.
        const float gain = std::max(0.0f, impulse * Falloff(offset) - Dot(direction, body.velocity));
        body.velocity += direction * gain;
        // Only noticeable gains use up the cue limit, and fighters beyond it are still thrown.
        if (gain > 0.01f && cues++ < MaxCuesPerPulse)
            BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, center, releaseColor, direction, 0.6f);
    }
}

void MapKineticPulse2D::DrawRing(float warningProgress, float warningPulse, float releaseProgress) {
    PropertyBlock& ring = pulseRing->properties;
    ring.SetFloat("_WarningProgress", warningProgress);
    ring.SetFloat("_WarningPulse", warningPulse);
    ring.SetFloat("_ReleaseProgress", releaseProgress);
    ring.SetFloat("_Opacity", 1);
}

void MapKineticPulse2D::DrawArrows(float push, Color tint, float amount) {
    for (const Arrow& arrow : outwardArrows) {
        // Measured from basePosition rather than the current position, so arrows cannot drift and
        // a push of 0 puts them back.
        arrow.sprite.Object().SetLocalPosition(arrow.basePosition +
                                               Outward(arrow.basePosition, ArrowCenter) * (ArrowTravel * push));
        arrow.sprite.Tint(tint, amount);
    }
}

void MapKineticPulse2D::DrawWarning(float progress) {
    // The cosine makes three full swings as progress runs from 0 to 1: dark at 0, brightest at
    // 1/6, dark again at 1/3.
    const float flash = SmoothStep(0.5f - 0.5f * std::cos(WarningFlashes * Tau * progress));
    const float eased = SmoothStep(progress);
    const float strength = (0.58f + 0.42f * flash) * eased;
    DrawRing(eased, flash, NoRelease);
    TintApart(centerNode, warningColor, 0.22f + 0.62f * strength, 0.9f, strength);
    centerNode.Swell(1 + 0.1f * strength);
    TintApart(centerDot, releaseColor, 0.16f + 0.7f * strength, 1, strength);
    centerDot.Swell(1 + 0.34f * strength);
    DrawArrows(eased, warningColor, 0.16f + 0.7f * strength);
}

void MapKineticPulse2D::DrawRelease(float progress) {
    const float left = 1 - SmoothStep(progress);
    const float glow = 0.92f * left;
    // The flash reaches zero at 24 percent of the release, about 0.1 seconds in, well before the
    // glow does.
    const float flash = 1 - SmoothStep(progress / 0.24f);
    DrawRing(0, 0, progress);
    centerNode.Tint(releaseColor.WithAlpha(1), glow);
    centerNode.Swell(1 + 0.34f * flash);
    centerDot.Tint(releaseColor.WithAlpha(1), glow);
    centerDot.Swell(1 + 0.92f * flash);
    // A cubic ease-out reaches full travel at 38 percent of the release. Multiplying by left then
    // draws the arrows back in as the glow fades.
    const float flownOut = 1 - std::pow(1 - Clamp01(progress / 0.38f), 3.0f);
    DrawArrows(flownOut * left, releaseColor, 0.9f * glow);
}

void MapKineticPulse2D::RestoreVisuals() {
    DrawRing(0, 0, NoRelease);
    centerNode.Restore();
    centerDot.Restore();
    DrawArrows(0, releaseColor, 0);
}

} // namespace Wexmoral::TwoD
