#pragma once

#include <cstdint>
#include <deque>

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class BoxCollider;
class RigidBody;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

enum class BulletBehavior2D;

/// A beam on a pivot, turned by shots and by fighters who press on it. It stops rather than crush anyone.
class MapMomentumBalance2D final : public MapPlaytestMechanism2D, public ContactListener {
public:
    static constexpr float BeamWidth = 7.4f, BeamHeight = 0.36f;
    static constexpr std::size_t RememberedShotCapacity = 512;

    Ref<RigidBody> pivotBody;
    Ref<BoxCollider> beamCollider;
    TintedSprite beamRenderer;
    // Speeds and budgets are degrees a second.
    float bulletAngularImpulseScale = 1.5f;
    float maximumAngularSpeed = 48;
    float angularDamping = 5.5f;
    float bodyAngularImpulseScale = 12;
    float bodyAngularImpulseBudget = 24; ///< for all fighters in one physics step
    float shotAngularImpulseBudget = 32; ///< for all projectiles of one shot
    float livingBodyClearance = 0.035f;

    /// False when the beam is not what was hit.
    bool TryApplyBulletImpact(std::uint32_t shotId, const Collider& hit, Vec2 point, Vec2 velocity,
                              BulletBehavior2D behavior);

    bool IsBlocking() const;
    float RelativeAngle() const { return relativeAngle; }
    float AngularSpeed() const { return angularSpeed; }
    bool RotationBlocked() const { return rotationBlocked; }
    int AppliedShotCount() const { return static_cast<int>(shotBudgets.size()); }

private:
    struct ShotBudget {
        std::uint32_t shotId;
        float used;
    };

    void OnCreate() override { Reset(IsMapActive()); }
    void OnMapActiveChanged(bool active) override { Reset(active); }
    void OnDisable() override { Reset(false); }
    void OnPhysicsStep() override;
    void OnUpdate() override { DrawHitFlash(); }
    void OnCollisionEnter(const Contact& contact) override { TakePush(contact); }
    void OnCollisionStay(const Contact& contact) override { TakePush(contact); }

    void Reset(bool active);
    void TakePush(const Contact& contact);
    float ClaimShotBudget(std::uint32_t shotId, float request);
    void Spin(float amount);
    void DrawHitFlash();

    std::deque<ShotBudget> shotBudgets; ///< oldest first
    std::optional<float> restLocalRotation;
    float relativeAngle = 0;
    float angularSpeed = 0;
    float usedBodyAngularBudget = 0;
    double hitFlashStartedAt = -Infinity;
    bool rotationBlocked = false;
};

} // namespace Wexmoral::TwoD
