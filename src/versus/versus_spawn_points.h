#pragma once

#include <array>

#include "arena/maps/arena_map_definition.h"

namespace Wexmoral::TwoD {

/// Where a fighter starts a round.
struct SpawnPose {
    /// The body's rotation for a gun that is mirrored or not, so that either way it aims along the spawn.
    float BodyRotation(bool mirrored) const { return mirrored ? rotation + 180 : rotation; }
    /// A gun on the right half of its map is mirrored, and faces left.
    bool IsRightSide(float mapX = 0) const { return position.x >= mapX; }

    Vec2 position;
    float rotation = 0;
};

/// The four objects that each map moves onto its own spawn points, and which of them is whose.
class VersusSpawnPoints {
public:
    static constexpr int Count = ArenaMapDefinition2D::RequiredSpawnPointCount;

    /// Which of the points is in a corner (lower left, lower right, upper left, upper right) when each corner takes
    /// a point of its own.
    static int SpawnIndexForSpatialCorner(const std::array<Vec2, Count>& positions, int corner);

    /// Creates the objects.
    VersusSpawnPoints();

    SpawnTargets Targets() const { return points; }
    Vec2 Center() const;
    /// A touch player chose a corner of the screen, and any other a point by its number.
    SpawnPose For(int playerIndex) const;

private:
    std::array<Vec2, Count> Positions() const;

    std::array<Ref<SceneObject>, Count> points;
};

} // namespace Wexmoral::TwoD
