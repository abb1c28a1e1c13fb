#include "gunner.h"

#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::Drive {
namespace {

using namespace TwoD;

constexpr float TargetRadius = 0.5f;
/// Guns change course all the time, so leading them fully overshoots.
constexpr float LeadShare = 0.4f;
/// It presses when the barrel would cross the target within this time, or is this close to it already.
constexpr float SwingSeconds = 0.45f;
constexpr float NearDegrees = 25;
constexpr float LookAheadSeconds = 0.6f;
constexpr float SafeDistance = 0.8f;
constexpr float WorthwhileGain = 0.12f;
constexpr float StalledSpin = 150; ///< degrees a second
constexpr float LongestHold = 0.8f;

bool IsOpponent(const GunPlayer2D& gun, const GunPlayer2D& other) {
    return &other != &gun && !other.Health().IsDead() && CombatTeam2D::CanHarm(gun.TeamId(), other.TeamId());
}

std::vector<GunPlayer2D*> OpponentsOf(const GunPlayer2D& gun) {
    auto guns = GunPlayer2D::ActiveInstances();
    std::erase_if(guns, [&](const GunPlayer2D* other) { return !IsOpponent(gun, *other); });
    return guns;
}

bool IsInSight(Vec2 from, Vec2 to) {
    return std::ranges::all_of(Physics::Raycast(from, to - from, Distance(from, to), {.triggers = false}),
                               [](const CastHit& hit) { return hit.collider->Object().GetInParents<GunPlayer2D>(); });
}

/// In degrees.
struct Aim {
    float turn;      ///< from the barrel to where the shot would meet its target
    float tolerance; ///< how far off it may be and still hit
};

std::vector<Aim> AimsOf(const GunPlayer2D& gun) {
    const Weapon2D& weapon = gun.Weapon();
    const Vec2 muzzle = weapon.MuzzlePosition();
    const float speed = weapon.ProjectileSpeedForAI(gun.DebugCharge01());
    std::vector<Aim> aims;
    for (const GunPlayer2D* opponent : OpponentsOf(gun)) {
        const Vec2 position = opponent->Body().WorldCenterOfMass();
        if (!IsInSight(muzzle, position)) continue;
        const float flight = speed > 0 ? Distance(muzzle, position) / speed : 0;
        const Vec2 line = position + opponent->Body().velocity * (LeadShare * flight) - muzzle;
        aims.push_back({SignedAngle(weapon.FireDirection(), line), Vec2{line.Length(), TargetRadius}.Angle()});
    }
    return aims;
}

/// How close a hostile shot or gun would soon come at this velocity, up to `SafeDistance`.
float ClearanceAt(const GunPlayer2D& gun, Vec2 velocity) {
    const Vec2 position = gun.Body().WorldCenterOfMass();
    float clearance = SafeDistance;
    const auto consider = [&](Vec2 start, Vec2 threatVelocity) {
        const Vec2 end = start + (threatVelocity - velocity) * LookAheadSeconds;
        clearance = std::min(clearance, Distance(position, ClosestPointOnSegment(position, start, end)));
    };
    for (const Bullet2D* bullet : Bullet2D::ActiveBullets()) {
        if (bullet->IsOwnedBy(&gun.Object()) || !CombatTeam2D::CanHarm(bullet->OwnerTeamId(), gun.TeamId())) continue;
        consider(bullet->Position(), bullet->Direction() * bullet->CurrentSpeed());
    }
    for (const GunPlayer2D* opponent : OpponentsOf(gun))
        consider(opponent->Body().WorldCenterOfMass(), opponent->Body().velocity);
    return clearance;
}

/// The clearance that a shot's recoil would add now. Negative when it would carry the gun into danger.
float ClearanceGainOf(const GunPlayer2D& gun) {
    const RigidBody& body = gun.Body();
    return ClearanceAt(gun, gun.Weapon().EstimateShotVelocityForAI(body, gun.DebugCharge01())) -
           ClearanceAt(gun, body.velocity);
}

} // namespace

bool Gunner::HoldsFire(const GunPlayer2D& gun) {
    const bool hold = holding ? !ShouldRelease(gun) : ShouldPress(gun);
    if (hold == holding) return holding;

    // A press made out of impatience stays a tap.
    const bool impatient = hold && Time::Now() >= patienceEndsAt;
    if (!impatient) patienceEndsAt = Time::Now() + LongestHold * random.Range(0.6f, 1.4f);
    return holding = hold;
}

bool Gunner::ShouldPress(const GunPlayer2D& gun) const {
    if (!gun.Weapon().ReadyToFire()) return false;
    if (ClearanceGainOf(gun) > WorthwhileGain) return true;

    const float spin = gun.Body().angularVelocity;
    const bool linesUp = std::ranges::any_of(AimsOf(gun), [=](const Aim& aim) {
        const float reach = aim.turn * spin > 0 ? std::abs(spin) * SwingSeconds : 0;
        return std::abs(aim.turn) < std::max(reach, NearDegrees);
    });
    return linesUp || (std::abs(spin) < StalledSpin && Time::Now() >= patienceEndsAt);
}

bool Gunner::ShouldRelease(const GunPlayer2D& gun) const {
    const float gain = ClearanceGainOf(gun);
    if (gain > WorthwhileGain) return true;
    if (std::ranges::any_of(AimsOf(gun), [](const Aim& aim) { return std::abs(aim.turn) < aim.tolerance; }))
        return true;
    return Time::Now() >= patienceEndsAt && gain > -WorthwhileGain;
}

} // namespace Wexmoral::Drive
