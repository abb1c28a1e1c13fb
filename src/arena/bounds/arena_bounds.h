#pragma once

#include <optional>

#include "arena/bounds/arena_wall.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// The arena's rectangle. In every physics step it puts back any living fighter that has got out of it.
class ArenaBounds2D final : public Component {
public:
    float playerPadding = 0.05f; ///< for a fighter that has nothing solid, and is judged by its position
    float colliderSkin = 0.015f;
    float maxCorrectionPerPhysicsStep = 0.12f;

    /// Re-seats a fighter at once, after a new part may have grown into a wall. True when it was moved.
    static bool ResolvePlayerAfterColliderChange(GunPlayer2D& player);
    static void ResetConfiguredPhysicalBounds();

    Vec2 Center() const { return center; }
    Vec2 Size() const { return size; }
    void SetRuntimeBounds(Vec2 newCenter, Vec2 newSize);
    void SetPhysicalWalls(const ArenaWalls& newWalls);

private:
    void OnPhysicsStep() override;
    void OnDisable() override;

    void KeepAlivePlayerInside(GunPlayer2D& player);
    Rect OuterRange(float margin) const;
    std::optional<Rect> TryGetPhysicalInterior();

    Vec2 center;
    Vec2 size{17, 9.6f};
    ArenaWalls walls;
};

/// The least move that brings a box inside another; on an axis where it is too large, the move that centres it.
Vec2 CalculateBoundsCorrection(const Rect& box, const Rect& allowed);

} // namespace Wexmoral::TwoD
