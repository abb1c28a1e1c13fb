#pragma once

#include "arena/mechanics/tinted_sprite.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class RigidBody;
}

namespace Wexmoral::TwoD {

/// A trigger that kicks each body away once a visit. Projectiles bounce off it by their own rules.
class Bumper2D final : public Component, public ContactListener {
public:
    float impulse = 7;
    float torque = 160; ///< bound of the random angular impulse
    float visualPulseDuration = 0.24f;
    float visualPulseStrength = 0.42f;
    TintedSprites pulseRenderers;

    void PlayVisualPulse();

private:
    void OnPhysicsStep() override { ForgetDepartedBodies(); }
    void OnUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(const Contact& contact) override;

    void ForgetDepartedBodies();
    void EndPulse();

    std::vector<Ref<RigidBody>> bodiesInside;
    std::optional<double> pulseStartedAt;
};

} // namespace Wexmoral::TwoD
