#pragma once

#include <optional>

#include "engine/math/vec2.h"

namespace Wexmoral {
struct Contact;
}

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Keeps a fighter's rigid body true to the tuning: its weight, its speed limits and its bounce.
class GunBody {
public:
    explicit GunBody(GunPlayer2D& owner) : gun(owner) {}

    void Step();
    void Bounce(const Contact& contact);
    void ApplyTuning();
    void ApplyElasticMaterial();
    Vec2 VelocityBeforePhysics() const { return velocityBeforePhysics; }

    /// From the structural colliders as they are now.
    void MeasureMass();
    /// For the gun's present facing, size and weight.
    void ApplyMass();
    bool KnowsMass() const { return mass.has_value(); }
    /// The gun is about to get another shape.
    void ForgetMass();
    /// The gun has the standard shape again, and handles as it did before.
    void UseStandardMass();

private:
    struct MassDistribution {
        Vec2 center; ///< as the gun faces +x
        float inertiaPerMass;
        float scale; ///< of the gun when it was measured
    };

    void LimitSpeed();
    void LimitSpin();
    Vec2 Facing() const;
    float Scale() const;

    GunPlayer2D& gun;
    Vec2 velocityBeforePhysics;
    std::optional<MassDistribution> mass;
    std::optional<MassDistribution> standardMass;
    bool hasStandardShape = false;
};

} // namespace Wexmoral::TwoD
