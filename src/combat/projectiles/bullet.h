#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "combat/projectiles/bullet_shot.h"
#include "combat/projectiles/bullet_speed.h"
#include "combat/projectiles/projectile_look.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "feel/effects/neon_vfx.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

/// A bullet, pellet or fragment, on an object with a continuous body and a trigger. It steers itself; the physics
/// only moves it and reports what it touches. Once consumed it ignores every call, and goes at the end of the frame.
class Bullet2D final : public Component, public ContactListener {
public:
    /// The layer of all projectiles. It ignores itself: clashes are predicted instead.
    static constexpr int ProjectileLayer = 10;
    static constexpr std::uint32_t ProjectileLayerMask = 1u << ProjectileLayer;
    /// From intrinsic speed to world units a second.
    static constexpr float ProjectileSpeedMultiplier = 1.5f;
    static constexpr float HeavyCoreSpeedMultiplier = BulletSpeed::HeavyCoreSpeedMultiplier;
    static constexpr float HeavyCoreImpactScale = 1.6f;

    struct SprayMotion {
        Vec2 position, velocity;
        float radius;
    };

    EffectTemplate hitSparkTemplate = nullptr;
    /// Opposing projectiles meet at the larger of their two distances. At 0 this one is never predicted to.
    float bulletClashDistance = 0.18f;

    /// Carries a box ahead of itself that holds slow motion while an opponent is inside.
    bool enableDangerSlowMotion = false;
    Vec2 dangerTriggerSize{1.25f, 0.72f};
    float dangerTriggerForwardOffset = 0.78f;
    float dangerSlowScale = 0.52f;
    float dangerSlowEnterDuration = 0.08f;
    float dangerSlowRecoverDuration = 0.18f;

    // The projectiles in flight, in no particular order

    /// A copy, so that a loop over it may consume and spawn projectiles.
    static std::vector<Bullet2D*> ActiveBullets();
    static int ActiveCount();
    /// Null when out of range.
    static Bullet2D* GetActiveBullet(int index);
    static void CleanupAllActiveBullets();
    /// Start-up hook, first phase.
    static void ResetActiveBullets();
    /// Start-up hook, second phase.
    static void ConfigureProjectilePhysicsBeforeSceneLoad();

    // For weapons that aim like a projectile or wear its colours

    static float AfterburnAverageSpeedMultiplier(float projectileLifetime) {
        return BulletSpeed::AfterburnAverageSpeedMultiplier(projectileLifetime);
    }
    static Color FunctionalAccentColorFor(ProjectileColorSemantic2D semantic) {
        return ProjectileLook::FunctionalAccentColorFor(semantic);
    }
    /// Nothing for anyone but a versus player.
    static std::optional<Color> TryResolveVersusIdentityPrimaryColor(const SceneObject* owner, int teamId,
                                                                     float charge01);

    // Ownership

    /// Builds a projectile from the shot's source template, and sends it off.
    static Bullet2D& Spawn(const BulletShot& firedShot, Vec2 position);
    /// Once, on a projectile that stands where it is fired from.
    void Initialize(BulletShot firedShot);
    /// Hands it to another owner, as a parry does.
    void Redirect(SceneObject* newOwner, Vec2 newDirection, Color color, float speedMultiplier, bool resetLifetime);

    /// With the present owner, direction and colour.
    const BulletShot& Shot() const { return shot; }
    SceneObject* Owner() const { return shot.owner; }
    int OwnerTeamId() const { return ownerTeamId; }
    /// Also true for what lies above or below the owner in the hierarchy.
    bool IsOwnedBy(const SceneObject* candidate) const;
    bool IsConsumed() const { return consumed; }

    std::uint32_t ShotId() const { return shot.shotId; }
    BulletBehavior2D Behavior() const { return shot.behavior; }
    bool IsHeavyCore() const { return shot.behavior == BulletBehavior2D::HeavyCore; }
    ProjectileColorSemantic2D ColorSemantic() const { return shot.colorSemantic; }
    Color PrimaryColor() const { return Look().PrimaryColor(); }
    /// The higher tier survives a clash. A consumed projectile's is 0.
    int ClashTier() const { return consumed ? 0 : IsHeavyCore() ? 2 : 1; }

    // Motion

    RigidBody& Body() const;
    Collider& Hitbox() const;
    /// The body's, which is ahead of what is drawn.
    Vec2 Position() const;
    Vec2 Direction() const { return shot.direction; }
    /// In world units a second, outside any time lens.
    float IntrinsicSpeed() const { return speed.MoveSpeed() * ProjectileSpeedMultiplier; }
    float CurrentSpeed() const { return IntrinsicSpeed() * CurrentMapTimeScale(); }
    float CurrentMapTimeScale() const { return speed.MapTimeScale(); }
    int RemainingTerrainBounces() const { return remainingBounces; }
    int RemainingBumperBounces() const { return remainingBumperBounces; }
    int RemainingMapDeflections() const { return remainingMapDeflections; }
    /// Sets the velocity for this physics step. The driver calls it.
    void PrepareMotion();

    // Hooks for map mechanics. A surface id is the mechanic's instance id: a surface that has just turned or boosted
    // the projectile is ignored for a step and a half.

    /// A rail's reflection, which works once for each projectile.
    bool TryMapDeflect(Vec2 surfaceNormal, int surfaceId, float retainedSpeedMultiplier);
    /// A curtain's reflection, which works any number of times and may add speed.
    bool TryMapReflect(Vec2 surfaceNormal, int surfaceId, float retainedSpeedMultiplier);
    bool TryMapAccelerate(int surfaceId, float speedMultiplier);
    /// One physics step of a pull, which turns the projectile and leaves its speed alone.
    void ApplyGravityBend(Vec2 pullDirection, float acceleration);
    void ApplyKineticPulse(Vec2 outwardDirection, float velocityDelta);
    void EnterMapTimeLens(int sourceId, float speedScale, float blendDuration);
    void ExitMapTimeLens(int sourceId, float blendDuration);

    // Hooks for the repulsor spray

    /// Nothing for a projectile that is out of play.
    std::optional<SprayMotion> TryGetSprayMotion() const;
    /// Whether something stops it in the next `contactTime` seconds, or then lies between it and the particle.
    bool IsSprayContactBlocked(float contactTime, Vec2 particlePoint) const;
    /// Refuses projectiles of the spray's own side.
    bool TryConsumeByShockwave(SceneObject* shockwaveOwner, Vec2 shockwaveDirection, Vec2 hitPoint);

    // What contacts do to it

    /// A clash with an opponent's projectile.
    bool TryCancelAgainst(Bullet2D& other, Vec2 position);
    /// A cover's id for any of its colliders, else the collider's own.
    static int SurfaceIdOf(const Collider& collider);
    /// True for a surface that it has just left, or a cover that it has gone through.
    bool ShouldIgnoreSurface(int surfaceId) const;
    bool TryBounceOffTerrain(const Collider& surface);
    bool TryBounceOffBumper(const Collider& bumper);
    /// A heavy core goes on through the first cover that it breaks.
    bool TryPenetrateCover(int coverId);
    /// Bursts into fragments that fly back from the surface.
    void SplitAt(const Collider& surface);
    void SpawnHitSpark(Vec2 direction) const { SpawnHitSpark(direction, Position()); }
    void Consume();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(const Contact& contact) override;

    void Unregister();
    void SetOwner(SceneObject* owner);
    ProjectileLook Look() const { return {shot, identity}; }
    void ApplySize();
    void StayInsideArenaWalls();
    void SetOff();
    void SetDirection(Vec2 direction);
    void ApplyCurrentVelocity();
    void ConfigureTrail();
    void LeaveSurface(int surfaceId, Vec2 direction, float clearance);
    bool TryBounce(const Collider& surface, int& bouncesLeft, float retainedSpeed);
    void SpawnFragment(Vec2 direction) const;
    void SpawnHitSpark(Vec2 direction, Vec2 position) const;
    void SpawnHitSpark(Vec2 direction, Vec2 position, Color color, float charge01, bool heavy) const;

    BulletShot shot;
    BulletSpeed speed;
    int ownerTeamId = 0;
    std::optional<ProjectileIdentity> identity;
    double spawnTime = 0;
    bool consumed = false;
    Ref<SceneObject> dangerZone;
    int activeBulletIndex = -1;

    int remainingBounces = 0;
    int remainingBumperBounces = 1;
    int remainingMapDeflections = 1;
    int penetratedCoverId = 0;
    int recentlyBouncedSurfaceId = 0;
    double ignoreBouncedSurfaceUntil = -std::numeric_limits<double>::infinity();
};

} // namespace Wexmoral::TwoD
