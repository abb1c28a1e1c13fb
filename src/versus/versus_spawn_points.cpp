/*
 * Holds the spawn objects and works out which one a player starts from. For reads the objects'
 * present positions at each call, so poses follow whenever a map moves them, and matching points
 * to corners is done anew each time. The default poses hold until something moves the objects.
 */
#include "versus/versus_spawn_points.h"

#include <numeric>

#include <fmt/core.h>

#include "core/session/game_config.h"

namespace Wexmoral::TwoD {
namespace {

constexpr SpawnPose DefaultPoses[] = {
    {{-5.4f, -0.2f}, 0}, {{5.4f, -0.2f}, 180}, {{-3.2f, 2.7f}, -42}, {{3.2f, 2.7f}, 222}};
constexpr Vec2 SpatialCornerTargets[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// Keeps the division by the half extent finite when the points lie on one line or all coincide.
constexpr float SmallestHalfExtent = 0.001f;

} // namespace

int VersusSpawnPoints::SpawnIndexForSpatialCorner(const std::array<Vec2, Count>& positions, int corner) {
    // Starts as an empty box on the first point, so that the origin is not drawn into it.
    Rect box = Rect::FromCenter(positions.front(), {});
    for (const Vec2 position : positions) box = box.Including(position);
    const Vec2 halfExtent = Max(box.HalfSize(), Vec2::Splat(SmallestHalfExtent));

    std::array<int, Count> assignment{0, 1, 2, 3};
    std::array<int, Count> best = assignment;
    float bestCost = Infinity;
    // Tries all 24 pairings, where assignment[i] is the point given to corner i. The array has to
    // start sorted for next_permutation to reach every order, and the strict comparison keeps the
    // earliest pairing on a tie. Choosing the nearest point for each corner separately could give
    // one point to two corners.
    do {
        float cost = 0;
        for (int i = 0; i < Count; ++i)
            cost += DistanceSquared((positions[assignment[i]] - box.Center()) / halfExtent, SpatialCornerTargets[i]);
        if (cost < bestCost) {
            bestCost = cost;
            best = assignment;
        }
    } while (std::ranges::next_permutation(assignment).found);
    return best[Clamp(corner, 0, Count - 1)];
}

VersusSpawnPoints::VersusSpawnPoints() {
    for (int i = 0; i < Count; ++i) {
        points[i] = SceneObject::Create(fmt::format("SpawnPoint_P{}_Runtime", i + 1));
        points[i]->SetPose(DefaultPoses[i].position, DefaultPoses[i].rotation);
    }
}

Vec2 VersusSpawnPoints::Center() const {
    const auto positions = Positions();
    return std::accumulate(positions.begin(), positions.end(), Vec2::Zero) / Count;
}

SpawnPose VersusSpawnPoints::For(int playerIndex) const {
    const int selection = Core::GameConfig::GetLocalSpawnSelection(playerIndex);
    // The same stored number has two meanings: a corner for a touch player, a direct index into
    // the points for the others. Only the corner is clamped; an index out of range makes at()
    // throw.
    const bool byCorner = Core::GameConfig::GetLocalPlayerInputAssignment(playerIndex).source ==
                          Core::LocalPlayerInputSource::Touchscreen;
    const SceneObject& point = *points.at(byCorner ? SpawnIndexForSpatialCorner(Positions(), selection) : selection);
    return {point.Position(), point.Rotation()};
}

std::array<Vec2, VersusSpawnPoints::Count> VersusSpawnPoints::Positions() const {
    std::array<Vec2, Count> positions;
    std::ranges::transform(points, positions.begin(), [](const auto& point) { return point->Position(); });
    return positions;
}

} // namespace Wexmoral::TwoD
