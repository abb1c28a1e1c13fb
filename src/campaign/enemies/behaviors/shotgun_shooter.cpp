/*
 * Puts a pump animation between the decision to fire and the shot. While windupStartedAt is empty,
 * Fight waits for PullsTrigger; once it is set, Fight moves the pump until the time is up and then
 * fires.
 */
#include "campaign/enemies/behaviors/shotgun_shooter.h"

#include "campaign/enemies/bodies/special_weapon_body.h"
#include "combat/fighter/gun_player.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

// Shares of the wind-up: the pump goes back, waits, and returns.
constexpr float ShotgunPumpPullEnd01 = 0.38f;
constexpr float ShotgunPumpHoldEnd01 = 0.52f;

float PumpPull(float progress) {
    // At 0.45 the first term has reached 1 and the second is still 0, so the pump stays fully
    // back.
    return SmoothStep(progress / ShotgunPumpPullEnd01) - SmoothStep(InverseLerp(ShotgunPumpHoldEnd01, 1, progress));
}

} // namespace

ShotgunShooter::ShotgunShooter(CampaignEnemyAI2D& owner, SpecialWeaponBody& ownBody, ShooterProfile shooting)
    : RecoilShooter(owner, ownBody, shooting), shotgun(ownBody) {}

void ShotgunShooter::Fight() {
    if (!windupStartedAt) {
        if (!PullsTrigger()) return;
        windupStartedAt = Time::Now();
        GameplayAudio2D::PlayShotgunPump(gun.Object().Position());
    } else if (const float progress = Time::Since(*windupStartedAt) / ShotgunWindupDuration; progress < 1) {
        shotgun.SetPumpPull(PumpPull(progress));
    } else {
        // Cleared before firing, so a refused shot has to pump again.
        EndWindup();
        Fire();
    }
}

void ShotgunShooter::EndWindup() {
    windupStartedAt.reset();
    shotgun.SetPumpPull(0);
}

} // namespace Wexmoral::TwoD
