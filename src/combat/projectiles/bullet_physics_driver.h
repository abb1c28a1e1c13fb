#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

class Bullet2D;

/// The one driver of all projectiles. In each physics step, after the map's mechanics and before anything moves, it
/// sets their velocities and resolves the clashes of those that would meet within the step.
class BulletPhysicsDriver2D final : public Component {
public:
    static constexpr int ExecutionOrder = 500;

    BulletPhysicsDriver2D() : Component(ExecutionOrder) {}

    /// It outlives its scene.
    static void EnsureExists();
    /// Start-up hook, first phase.
    static void ResetInstance();

private:
    /// A projectile's flight through this step.
    struct Flight {
        Bullet2D* bullet;
        int teamId;
        Vec2 position, velocity;
        Rect reach;
    };

    struct ClashCandidate {
        const Flight* first; ///< the older projectile
        const Flight* second;
        float time; ///< seconds into the step
    };

    void OnPhysicsStep() override;

    /// Sets every projectile's velocity for the step and records where it goes.
    void PrepareAllBulletMotionForFixedStep();
    void ResolvePredictedClashes();
    void FindClashCandidates();
    static void Resolve(const ClashCandidate& clash);

    // Kept between steps, so that a step allocates nothing.
    std::vector<Flight> flights;
    std::vector<ClashCandidate> candidates;
};

} // namespace Wexmoral::TwoD
