/*
 * Plays strong hits by combining effects from other modules behind one shared timestamp. The Try
 * functions ask TryBegin for permission, which also starts the cooldown, so melee and other hits
 * hold each other back. The full versions add slow motion and a camera kick through Jolt only
 * after the visual part was accepted.
 */
#include "feel/effects/strong_impact_feedback.h"

#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/heavy_core_impact_vfx.h"
#include "feel/effects/melee_clash_vfx.h"
#include "feel/effects/non_melee_impact_vfx.h"
#include "feel/effects/screen_shake.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD::StrongImpactFeedback2D {
namespace {

struct Weight {
    std::string_view source;
    float holdDuration;
    float shakeAmplitude, shakeDuration;
};

constexpr Weight Melee{"StrongImpact", 0.46f, 0.16f, 0.16f};
constexpr Weight NonMelee{"NonMeleeImpact", 0.2f, 0.105f, 0.12f};
constexpr float HitStopScale = 0.08f, HitStopEnter = 0.006f, HitStopRecover = 0.14f;

// Far enough back that the first hit after a reset is never refused.
constexpr double LongAgo = -999;
double lastGlobalImpactAt = LongAgo;

bool TryBegin() {
    if (Time::UnscaledSince(lastGlobalImpactAt) < GlobalStrongImpactCooldown) return false;
    lastGlobalImpactAt = Time::UnscaledNow();
    return true;
}

Vec2 NormalizeDirection(Vec2 direction) {
    return direction.DirectionOr(Vec2::Up);
}

bool TryPlayBurst(Vec2 point, Vec2 direction) {
    if (!TryBegin()) return false;
    MeleeClashVfx2D::Spawn(point, NormalizeDirection(direction));
    return true;
}

void Jolt(const Weight& weight, Vec2 direction) {
    // The last argument restarts a running pulse. It matters because a melee pulse lasts 0.006 +
    // 0.46 + 0.14 = 0.606 seconds, longer than the cooldown of 0.32.
    SlowMotion2D::Pulse(HitStopScale, weight.holdDuration, HitStopRecover, weight.source, HitStopEnter, true);
    ScreenShake2D::Kick(NormalizeDirection(direction), weight.shakeAmplitude, weight.shakeDuration);
}

} // namespace

bool TryPlayMeleeFull(Vec2 contactPoint, Vec2 impactDirection, bool playClashAudio) {
    if (!TryPlayBurst(contactPoint, impactDirection)) return false;
    Jolt(Melee, impactDirection);
    if (playClashAudio) GameplayAudio2D::PlayMeleeClash(contactPoint);
    return true;
}

bool TryPlayNonMeleeFull(Vec2 contactPoint, Vec2 incomingDirection) {
    if (!TryPlayNonMeleeVisualOnly(contactPoint, incomingDirection)) return false;
    // In the shared style the hit borrows the melee burst, and takes the melee weight with it.
    Jolt(UseDirectionalNonMeleeImpact() ? NonMelee : Melee, incomingDirection);
    return true;
}

bool TryPlayNonMeleeVisualOnly(Vec2 contactPoint, Vec2 incomingDirection) {
    if (!UseDirectionalNonMeleeImpact()) return TryPlayBurst(contactPoint, incomingDirection);
    // Spawned before the cooldown is asked, so a refusal cannot suppress it. The negated direction
    // sends the spray back where the hit came from.
    NonMeleeImpactVfx2D::Spawn(contactPoint, -NormalizeDirection(incomingDirection));
    return TryBegin();
}

void PlayHeavyCoreVisualOnly(Vec2 contactPoint, Vec2 incomingDirection) {
    HeavyCoreImpactVfx2D::Spawn(contactPoint, NormalizeDirection(incomingDirection));
}

void ResetStaticState() {
    lastGlobalImpactAt = LongAgo;
    ActiveNonMeleeImpactStyle = NonMeleeImpactStyle::SharedMeleeBurst;
}

} // namespace Wexmoral::TwoD::StrongImpactFeedback2D
