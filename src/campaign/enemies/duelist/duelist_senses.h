#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/math/vec2.h"

namespace Wexmoral {
class Collider;
class SceneObject;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class ArenaBounds2D;
class Bullet2D;
class GunPlayer2D;
class PowerupPickup2D;

/// What a duelist boss knows of the arena around its gun. Nothing here changes the world.
class DuelistSenses {
public:
    /// This near the centre of the arena, a gun is at it.
    static constexpr float CenterRadius = 0.1f;

    struct Threat {
        const Bullet2D* bullet;
        Vec2 evadeDirection;
    };

    enum class ThreatScan {
        Plain,
        /// Allows for the gun's own motion, and overlooks shots of a team that the duel filter keeps away.
        Keen,
    };

    /// What else counts as a clear line.
    struct LineOptions {
        bool anyPickup = false;
        bool emptyPath = false;
    };

    /// Settles on the arena bounds nearest to the gun.
    explicit DuelistSenses(const GunPlayer2D& owner);

    /// The projectile that will come close first, and among near ties the one that comes closest.
    std::optional<Threat> FindIncomingThreat(ThreatScan scan) const;
    /// Whether the first thing in the way of a shot along that offset from the muzzle is `expected`.
    bool HasClearLine(const SceneObject& expected, Vec2 offset, LineOptions options) const;
    bool CanShootDown(const Bullet2D& bullet) const;

    /// Looks again, a few times a second at most.
    void RefreshNearestPickup();
    /// Null once it is claimed.
    PowerupPickup2D* NearestPickup() const;
    bool CanShootPickup(const PowerupPickup2D* pickup) const;

    /// From the gun to the arena's centre.
    Vec2 ToCenter() const;
    /// How far from the centre it keeps, on each axis. Nothing without arena bounds.
    std::optional<Vec2> SafeHalfSize() const;
    /// At right angles to a direction, on the side of the centre.
    Vec2 PreferredPerpendicular(Vec2 direction) const;
    /// Whether being pushed that way keeps it off the walls and either serves its wish or takes it inwards.
    bool DoesMovementStayUseful(Vec2 push, Vec2 desired) const;

    Ref<GunPlayer2D> target;

private:
    bool IsHostile(const Bullet2D& bullet, ThreatScan scan) const;
    bool LetsShotsThrough(const Collider& collider, const SceneObject& expected) const;
    bool CanHit(const SceneObject& object, Vec2 position, LineOptions options) const;

    const GunPlayer2D& gun;
    Ref<ArenaBounds2D> arenaBounds;
    Ref<PowerupPickup2D> nearestPickup;
    double nextPickupScanAt = 0;
};

/// As a duelist reckons it: never quite at rest.
Vec2 ThreatVelocity(const Bullet2D& bullet);

} // namespace Wexmoral::TwoD
