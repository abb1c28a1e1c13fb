#pragma once

#include <unordered_map>

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
class RigidBody;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// A box that carries fighters along one direction, up to a speed limit.
class MapForceField2D final : public MapPlaytestMechanism2D {
public:
    static constexpr float ContactFeedbackInterval = 0.45f;
    static constexpr float ArrowTravel = 0.42f;

    Ref<BoxCollider> triggerCollider;
    Vec2 localDirection = Vec2::Up;
    float acceleration = 10.5f;
    float maxDirectionalSpeed = 5.8f; ///< at which the push has faded to nothing
    std::vector<Ref<SceneObject>> flowArrows;
    TintedSprites visualRenderers;
    Color flowColor{0.22f, 1.25f, 1.55f, 1};

private:
    void OnMapActiveChanged(bool active) override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

    void ShowPush(const RigidBody& body, Vec2 direction);
    void SlideArrows(Vec2 offset);

    std::unordered_map<int, double> nextContactFeedbackByBody;
    Vec2 arrowOffset;
};

} // namespace Wexmoral::TwoD
