#pragma once

#include <set>
#include <vector>

#include "combat/weapon/spray_particle.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Collider;
class ParticleSystem;
class RigidBody;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// One repulsor shot: a cone of particles, each of which stops at the first thing it touches. They push and harm
/// bodies, break bayonets, hit cover and destroy the enemy projectiles that they cross. Sprays are pooled.
class RepulsorParticleBurst2D final : public Component {
public:
    struct Cone {
        Vec2 origin;
        Vec2 direction;
        float range = 0;
        /// The distance over which the push falls to its least.
        float impulseFalloffRange = 0;
        float targetImpulse = 0;
        int damage = 1;
        float halfAngle = 60;
    };

    /// After the projectile driver, so that it sees this step's velocities.
    static constexpr int ExecutionOrder = 600;

    RepulsorParticleBurst2D() : Component(ExecutionOrder) {}

    static void Prewarm();
    /// Null when the cone has no direction.
    static RepulsorParticleBurst2D* Emit(GunPlayer2D& owner, RigidBody& ownerBody, const Cone& cone);
    /// Stops the sprays of the gun on that object.
    static void CancelForOwner(const SceneObject& source);
    static void ClearAll();
    /// Start-up hook, first phase.
    static void ResetPool();

    float Range() const { return cone.range; }
    int ActiveParticleCount() const;
    bool IsEmitting() const { return ActiveParticleCount() > 0; }

private:
    struct CrossingBullet;

    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    static RepulsorParticleBurst2D& CreatePooledBurst();
    void Begin(GunPlayer2D& shooter, RigidBody& shooterBody, const Cone& shape);
    void LimitByBlockers();
    Rect StepBounds(float seconds) const;
    std::vector<CrossingBullet> GatherCrossingBullets(const Rect& stepBounds, float seconds) const;
    void Advance(SprayParticle& particle, float seconds, bool mayTouch, const std::vector<CrossingBullet>& bullets);
    void ConsumeIfCrossed(const CrossingBullet& crossing, const SprayParticle& particle, float duration) const;
    void ApplyContact(Collider& collider, Vec2 point, const SprayParticle& particle);
    void Push(RigidBody& body, Vec2 point, const SprayParticle& particle) const;
    bool IsFirstTouch(const Component& target);

    Cone cone;
    SprayParticles trajectories;
    Color color;
    Ref<GunPlayer2D> owner;
    Ref<RigidBody> ownerBody;
    Ref<ParticleSystem> visualSystem;
    std::set<int> touched; ///< instance ids of the bodies, covers and bayonets that it has acted on
};

} // namespace Wexmoral::TwoD
