/*
 * Decides when a shooting enemy fires. A shot has two times: from nextFireTime it may go if it is
 * aimed, and from forceFireAt it goes regardless. Update checks that fighting is allowed and hands
 * over to Fight, which asks PullsTrigger and then calls Fire; a shot that goes off schedules the
 * next pair.
 */
#include "campaign/enemies/behaviors/shooter.h"

#include "campaign/enemies/bodies/enemy_body.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/enemy_geometry.h"
#include "combat/fighter/gun_player.h"
#include "combat/weapon/weapon.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float RecoilAimRetryInterval = 0.12f;
constexpr float SpawnTiltDegrees = 8;

double RetryTime() {
    return Time::Now() + RecoilAimRetryInterval;
}

} // namespace

void ShooterBehavior::OnRetarget() {
    // The opening shot keeps its schedule through a change of target.
    if (openingShotPending) return;
    CancelAttack();
    ScheduleShot(std::max(nextFireTime, RetryTime()));
}

void ShooterBehavior::BeginEncounter(bool immediateOpeningShot) {
    openingShotPending = true;
    // With both times equal, the opening shot skips the aim test.
    nextFireTime = forceFireAt = Time::Now() + (immediateOpeningShot ? 0 : ShooterProfile::FirstFireDelay(LeadTime()));
}

void ShooterBehavior::Update() {
    if (enemy.EncounterStarted() && !enemy.FiringSuppressed() && !enemy.IsDead() && LivingTarget()) Fight();
}

void ShooterBehavior::OnFiringReleased() {
    // forceFireAt stays put, so a shot already past it goes off after this pause, aimed or not.
    nextFireTime = std::max(nextFireTime, RetryTime());
}

void ShooterBehavior::Fight() {
    if (PullsTrigger()) Fire();
}

float ShooterBehavior::LeadTime() const {
    return enemy.EnemyType() == CampaignEnemyType2D::Laser ? gun.Weapon().LaserTelegraphSecondsForAI() : 0;
}

bool ShooterBehavior::PullsTrigger() {
    if (Time::Now() < nextFireTime) return false;
    if (Time::Now() >= forceFireAt || IsAimed()) return true;
    // Only the next check moves, 0.12 seconds on; forceFireAt does not, which bounds the wait for
    // a good aim.
    nextFireTime = RetryTime();
    return false;
}

bool ShooterBehavior::IsAimed() const {
    const Weapon2D& weapon = gun.Weapon();
    const Vec2 toTarget = enemy.CombatTarget()->Object().Position() - weapon.MuzzlePosition();
    return !profile.triggerAlignment || !IsHeading(toTarget) ||
           IsAligned(weapon.FireDirection(), toTarget, *profile.triggerAlignment);
}

void ShooterBehavior::Fire() {
    // A refused shot leaves forceFireAt and openingShotPending alone, so it is still the same shot
    // that is retried.
    if (!gun.FireForAI(profile.RandomCharge())) {
        nextFireTime = RetryTime();
        return;
    }
    openingShotPending = false;
    ScheduleShot(Time::Now() + profile.RandomizedFireInterval(enemy.Difficulty()));
}

void ShooterBehavior::ScheduleShot(double time) {
    nextFireTime = time;
    forceFireAt = time + profile.maxAimWait;
}

void RecoilShooter::FaceTarget() {
    body.SetPose(!enemy.CombatTarget() || ToTarget().x < 0, Random::Range(-SpawnTiltDegrees, SpawnTiltDegrees));
}

} // namespace Wexmoral::TwoD
