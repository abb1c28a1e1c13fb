/*
 * Runs the parry of one fighter frame by frame. A press, or a second finger on the touch screen,
 * opens the window unless the cooldown still runs, and while the window is open each update looks
 * for a projectile to throw back. Two deadlines in game time and the last touch state are all that
 * is kept between frames.
 */
#include "combat/attachments/parry.h"

#include "arena/mobile/mobile_touch_controls.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/projectiles/bullet.h"
#include "core/session/game_config.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinWindow = 0.02f;
/// The cosine of the widest angle at which a projectile still counts as flying at the fighter.
constexpr float MinApproach = 0.25f;

} // namespace

void Parry2D::OnUpdate() {
    const GunPlayer2D& player = *Object().Get<GunPlayer2D>();
    const PlayerInput& input = *Object().Get<PlayerInput>();
    if (player.ControlsLocked() || player.Health().IsDead() || !input.Enabled()) {
        // Closes an open window but leaves the cooldown running, so a lock doesn't give the parry
        // back early.
        activeUntil = Never;
        touchHeld = false;
        return;
    }
    if (TakeSecondTouch() || input.Parry().Pressed()) TryStartParry();
    // Comes after the start, so a press can already reflect in its own frame.
    if (Time::Now() <= activeUntil) TryReflect();
}

bool Parry2D::TakeSecondTouch() {
    const bool wasHeld = touchHeld;
    touchHeld = Core::GameConfig::IsSoloMode() && Object().Get<GunPlayer2D>()->PlayerIndex() == 0 &&
                MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(0) > 1;
    // Only the change from one finger to more counts. Holding the second finger down doesn't parry
    // again.
    return touchHeld && !wasHeld;
}

void Parry2D::TryStartParry() {
    if (Time::Now() < cooldownUntil) return;
    activeUntil = Time::Now() + std::max(activeWindow, MinWindow);
    // Counts from the press, not from the window's end. With the defaults, a press at 10 s
    // reflects until 10.16 s and the next is accepted from 15 s. A cooldown shorter than the
    // window is stretched to it.
    cooldownUntil = Time::Now() + std::max(cooldown, activeWindow);
    GameplayAudio2D::PlayParryStart(Object().Position());
}

void Parry2D::TryReflect() {
    const Vec2 center = Object().Position();
    for (const Collider* collider : Physics::OverlapCircle(center, parryRadius, {Bullet2D::ProjectileLayerMask})) {
        auto* bullet = collider->Object().GetInParents<Bullet2D>();
        if (!bullet || bullet->IsOwnedBy(&Object())) continue;
        const Vec2 outward = (bullet->Position() - center).DirectionOr({});
        // For a projectile to the right of the fighter, flying left gives 1 and passes, while
        // flying straight up gives 0 and is skipped, as is one that flies away.
        if (Dot(bullet->Direction(), -outward) < MinApproach) continue;

        bullet->Redirect(&Object(), Reflect(bullet->Direction(), outward), Object().Get<GunPlayer2D>()->PlayerColor(),
                         reflectedSpeedMultiplier, true);
        GameplayAudio2D::PlayParrySuccess(bullet->Position());
        // Ends the window after one projectile. The cooldown is untouched.
        activeUntil = Never;
        return;
    }
}

} // namespace Wexmoral::TwoD
