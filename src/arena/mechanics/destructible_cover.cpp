/*
 * Takes hits from bullets, shockwaves and blades into one damage path that lowers durability,
 * shows cracks and either flashes the body or breaks it. Breaking spawns the debris and hides the
 * sprites at once, but the colliders stay until the next physics step, when the object is
 * destroyed. The broken flag makes hits in between count as absorbed without further effect.
 */
#include "arena/mechanics/destructible_cover.h"

#include "arena/mechanics/cover_fragments.h"
#include "arena/mechanics/rotating_platform.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float HitFlashDuration = 0.12f;
constexpr float HitFlashAttackDuration = 0.03f;
constexpr float HitFlashStrength = 0.24f;

} // namespace

bool DestructibleCover2D::TryHitByBullet(Vec2 hitDirection, Vec2 hitPoint, std::uint32_t shotId) {
    // The test for 0 comes first, so that id 0 never enters the set. A repeated id is still
    // reported as absorbed, but does no damage.
    if (shotId != 0 && !processedShotIds.insert(shotId).second) return true;
    return ApplyDamage(1, hitDirection, hitPoint, true);
}

bool DestructibleCover2D::TryHitByShockwave(Vec2 hitDirection, Vec2 hitPoint, int damage) {
    return ApplyDamage(damage, hitDirection, hitPoint, true);
}

bool DestructibleCover2D::TryHitByMelee(Vec2 hitDirection, Vec2 hitPoint, int damage) {
    return ApplyDamage(damage, hitDirection, hitPoint, false);
}

bool DestructibleCover2D::ApplyDamage(int damage, Vec2 hitDirection, Vec2 hitPoint, bool playBreakAudio) {
    if (broken) return true;

    // A hit costs at least one point, even if its damage is 0 or negative, and durability stops at
    // 0.
    durability = std::max(0, durability - std::max(1, damage));
    RefreshCracks();
    // The old flash ends before a new one starts, so that two routines never tint the body at
    // once.
    StopHitFlash();
    if (durability == 0) {
        // Break passes the direction on to fragments that expect unit length, hence the fallback
        // for a hit without one.
        Break(hitDirection.DirectionOr(Vec2::Up), hitPoint);
        if (playBreakAudio) GameplayAudio2D::PlayCoverBreak(Object().Position());
    } else if (enableHitFlash && body.renderer && body.renderer->Enabled()) {
        hitFlashRoutine = StartRoutine(HitFlash());
    }
    return true;
}

void DestructibleCover2D::OnCreate() {
    if (auto* renderer = Object().Get<SpriteRenderer>()) body = *renderer;
    durability = MaxDurability();
    RefreshCracks();
}

void DestructibleCover2D::RefreshCracks() {
    // With a maximum of 3 and 1 point left, toShow is 2: the first two cracks show and the rest
    // are hidden.
    int toShow = MaxDurability() - durability;
    for (SpriteRenderer* crack : crackRenderers) crack->SetEnabled(toShow-- > 0);
}

Routine DestructibleCover2D::HitFlash() {
    const double startedAt = Time::UnscaledNow();
    for (float elapsed = 0; elapsed < HitFlashDuration; elapsed = Time::UnscaledSince(startedAt)) {
        // The tint peaks at 0.24 after 0.03 s and then eases out: at 0.075 s fall is 0.5, which
        // leaves 0.12. Unscaled time keeps the flash equally short when game time is slowed.
        const float rise = SmoothStep(elapsed / HitFlashAttackDuration);
        const float fall = SmoothStep(InverseLerp(HitFlashAttackDuration, HitFlashDuration, elapsed));
        body.Tint(Color::White, HitFlashStrength * (rise - fall));
        co_await NextFrame();
    }
    body.RestoreColor();
}

void DestructibleCover2D::StopHitFlash() {
    hitFlashRoutine.Stop();
    if (body.renderer) body.RestoreColor();
}

void DestructibleCover2D::Break(Vec2 direction, Vec2 hitPoint) {
    broken = true;
    if (auto* platform = Object().Get<RotatingPlatform2D>()) platform->SetEnabled(false);

    if (useCharacterStyleShatter) NeonVfx2D::Spawn(breakBurstTemplate, hitPoint, 0, body.baseColor, direction);
    if (body.renderer && body.renderer->sprite) {
        if (useCharacterStyleShatter) {
            CoverFragments::Shatter(*body.renderer, ShatterFragmentCount(), direction);
        } else {
            CoverFragments::Quarter(*body.renderer, direction, hitPoint);
        }
    }
    // The fragments do not hang under the cover, so hiding all its sprites leaves them visible.
    for (auto* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive))
        renderer->SetEnabled(false);
    StartRoutine(RemoveAfterPhysicsStep());
}

/// It stays solid until then, so that the other pellets of the shot that broke it still hit it.
Routine DestructibleCover2D::RemoveAfterPhysicsStep() {
    co_await NextPhysicsStep();
    for (auto* collider : Object().GetAllInChildren<Collider>(Search::IncludeInactive)) collider->SetEnabled(false);
    if (auto* rigidBody = Object().Get<RigidBody>()) rigidBody->simulated = false;
    Object().Destroy();
}

} // namespace Wexmoral::TwoD
