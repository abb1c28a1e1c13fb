/*
 * Holds a map's spawn points and the caller's targets to one test, then poses targets by index:
 * target 2 goes to point 2.
 */
#include "arena/maps/arena_map_definition.h"

#include "engine/base/strings.h"

namespace Wexmoral::TwoD {
namespace {

bool HoldsFour(SpawnTargets objects) {
    constexpr std::size_t Count = ArenaMapDefinition2D::RequiredSpawnPointCount;
    // The size test must come first, as `first(Count)` on a shorter span is undefined; entries
    // after the fourth are not looked at and may be null.
    return objects.size() >= Count &&
           std::ranges::all_of(objects.first(Count), [](const SceneObject* it) { return it; });
}

} // namespace

const std::string& ArenaMapDefinition2D::MapName() const {
    return IsBlank(mapName) ? Object().Name() : mapName;
}

bool ArenaMapDefinition2D::HasCompleteSpawnPoints() const {
    return HoldsFour(spawnPoints);
}

bool ArenaMapDefinition2D::ApplySpawnPoints(SpawnTargets targets) const {
    if (!HasCompleteSpawnPoints() || !HoldsFour(targets)) return false;
    for (std::size_t i = 0; i < spawnPoints.size(); ++i)
        targets[i]->SetPose(spawnPoints[i]->Position(), spawnPoints[i]->Rotation());
    return true;
}

} // namespace Wexmoral::TwoD
