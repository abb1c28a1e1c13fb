/*
 * Drives projectile motion and clashes once per physics step. It first lets each active bullet set
 * its velocity and records a flight for those that can clash, then sweeps the flights for opposing
 * pairs that come close enough within the step, sorts these by time and resolves them in turn.
 * Candidates point into the flight list, so that list must not be sorted or changed between the
 * search and the last resolution.
 */
#include "combat/projectiles/bullet_physics_driver.h"

#include <tuple>

#include "combat/fighter/combat_team.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/bullet_obstacles.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

Ref<BulletPhysicsDriver2D> instance;

/// When a point at `offset` that moves at `velocity` first comes within `radius` of the origin; infinite if never.
float MeetingTime(Vec2 offset, Vec2 velocity, float radius) {
    // Solves |offset + velocity * t| = radius for the earlier root. With offset (3, 0), velocity
    // (-10, 0) and radius 1, the excess is 8, the approach -30 and the discriminant 100, so t =
    // (30 - 10) / 100 = 0.2. A pair already within the radius meets at 0.
    const float excess = offset.LengthSquared() - Square(radius);
    if (excess <= 0) return 0;
    const float approach = Dot(offset, velocity);
    if (!velocity.IsDirection() || approach >= 0) return Infinity;
    const float discriminant = Square(approach) - velocity.LengthSquared() * excess;
    // The small tolerance lets a grazing pass count despite rounding; the root below then clamps
    // it to zero.
    if (discriminant < -1e-6f) return Infinity;
    return (-approach - std::sqrt(std::max(discriminant, 0.0f))) / velocity.LengthSquared();
}

} // namespace

void BulletPhysicsDriver2D::EnsureExists() {
    if (instance) return;
    SceneObject& object = SceneObject::Create("BulletPhysicsDriver2D");
    object.MakePersistent();
    instance = object.Add<BulletPhysicsDriver2D>();
}

void BulletPhysicsDriver2D::ResetInstance() {
    instance = nullptr;
}

void BulletPhysicsDriver2D::OnPhysicsStep() {
    PrepareAllBulletMotionForFixedStep();
    ResolvePredictedClashes();
}

void BulletPhysicsDriver2D::PrepareAllBulletMotionForFixedStep() {
    flights.clear();
    for (int i = 0; i < Bullet2D::ActiveCount(); ++i) {
        Bullet2D& bullet = *Bullet2D::GetActiveBullet(i);
        // Must precede the reading of the velocity below. It also runs for bullets without a clash
        // distance, which move but are never entered as flights.
        bullet.PrepareMotion();
        if (bullet.bulletClashDistance <= 0) continue;
        const Vec2 position = bullet.Position(), velocity = bullet.Body().velocity;
        // The box spans the straight flight of this step, with the clash distance as a margin, so
        // pairs can be ruled out cheaply.
        const Rect path = Rect::FromCenter(position, {}).Including(position + velocity * Time::StepLength());
        flights.push_back({&bullet, bullet.OwnerTeamId(), position, velocity,
                           path.Expanded(Vec2::Splat(bullet.bulletClashDistance))});
    }
}

void BulletPhysicsDriver2D::ResolvePredictedClashes() {
    FindClashCandidates();
    // Earliest first and ties by instance id: of two clashes that share a projectile the first in time wins, whatever
    // the order in which the projectiles were made.
    std::ranges::sort(candidates, {}, [](const ClashCandidate& it) {
        return std::tuple(it.time, it.first->bullet->InstanceId(), it.second->bullet->InstanceId());
    });
    for (const ClashCandidate& clash : candidates) Resolve(clash);
}

void BulletPhysicsDriver2D::FindClashCandidates() {
    // Swept from left to right, each flight is tested only against those that share some of its columns.
    std::ranges::sort(flights, {}, [](const Flight& it) { return it.reach.Left(); });
    candidates.clear();
    for (auto a = flights.begin(); a != flights.end(); ++a) {
        // The list is sorted by left edge, so the first flight that starts at or beyond a's right
        // edge ends the inner loop: none after it can overlap either.
        for (auto b = a + 1; b != flights.end() && b->reach.Left() < a->reach.Right(); ++b) {
            if (!CombatTeam2D::AreOpponents(a->teamId, b->teamId) || !a->reach.Overlaps(b->reach)) continue;
            const float radius = std::max(a->bullet->bulletClashDistance, b->bullet->bulletClashDistance);
            const float time = MeetingTime(b->position - a->position, b->velocity - a->velocity, radius);
            if (time > Time::StepLength()) continue;
            // Puts the lower instance id first, whatever order the sweep met them in, so the
            // tie-break in the sort is stable.
            const bool inOrder = a->bullet->InstanceId() < b->bullet->InstanceId();
            candidates.push_back({inOrder ? &*a : &*b, inOrder ? &*b : &*a, time});
        }
    }
}

void BulletPhysicsDriver2D::Resolve(const ClashCandidate& clash) {
    const Vec2 firstPoint = clash.first->position + clash.first->velocity * clash.time;
    const Vec2 secondPoint = clash.second->position + clash.second->velocity * clash.time;
    // A bullet used up by an earlier clash in the list drops out here. Each must also reach its
    // own clash point unhindered and have a clear line between the two points, so nothing clashes
    // through a wall.
    const auto getsThere = [&](const Bullet2D& bullet) {
        return !bullet.IsConsumed() && !BulletObstacles::IsClashPathBlocked(bullet, clash.time) &&
               !BulletObstacles::IsClashGapBlocked(bullet, firstPoint, secondPoint);
    };
    Bullet2D &first = *clash.first->bullet, &second = *clash.second->bullet;
    if (getsThere(first) && getsThere(second)) first.TryCancelAgainst(second, Lerp(firstPoint, secondPoint, 0.5f));
}

} // namespace Wexmoral::TwoD
