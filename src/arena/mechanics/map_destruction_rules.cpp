/*
 * Readies the "Geometry" child of a map in one of two ways. Without preserved geometry, its
 * children are removed outright. Otherwise bumpers are removed first, and each remaining solid
 * collider is traced to a root object that receives the cover component. A false result can arrive
 * after part of the map has already been changed, so the map is not left as it was.
 */
#include "arena/mechanics/map_destruction_rules.h"

#include "arena/bounds/arena_wall.h"
#include "arena/maps/arena_map_definition.h"
#include "arena/mechanics/bumper.h"
#include "arena/mechanics/destructible_cover.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {

namespace {

void Remove(SceneObject& object) {
    object.SetActive(false);
    object.Destroy();
}

// Looking for cover up the hierarchy keeps several colliders beneath one root from each adding
// another component to it.
bool NeedsCover(const Collider& collider) {
    const SceneObject& object = collider.Object();
    return collider.Enabled() && !collider.isTrigger && !object.GetInParents<Bumper2D>() &&
           !object.GetInParents<ArenaWall2D>() && !object.GetInParents<DestructibleCover2D>();
}

// Climbs from the collider and returns the nearest object that has both a sprite renderer and a
// collider. The collider must lie within geometry, which ends the climb and is itself never
// returned.
SceneObject* FindDestructibleRoot(const Collider& collider, const SceneObject& geometry) {
    for (SceneObject* object = &collider.Object(); object != &geometry; object = object->Parent()) {
        if (object->Get<SpriteRenderer>() && object->Get<Collider>()) return object;
    }
    return nullptr;
}

} // namespace

bool MapDestructionRules2D::Apply(ArenaMapDefinition2D& map) {
    SceneObject* geometry = map.Object().FindChild("Geometry");
    if (!geometry) {
        Log::Error("[MapDestructionRules2D] Map '{}' is missing its Geometry root.", map.mapName);
        return false;
    }
    if (!map.preserveAuthoredGeometry) {
        for (SceneObject* piece : geometry->Children()) Remove(*piece);
        return true;
    }

    for (auto* bumper : geometry->GetAllInChildren<Bumper2D>(Search::IncludeInactive)) Remove(bumper->Object());
    for (auto* collider : geometry->GetAllInChildren<Collider>(Search::IncludeInactive)) {
        if (!NeedsCover(*collider)) continue;
        SceneObject* root = FindDestructibleRoot(*collider, *geometry);
        if (!root) {
            Log::Error(
                "[MapDestructionRules2D] Interior collider '{}' on map '{}' has no sprite-renderer root and "
                "cannot become destructible.",
                collider->Object().Name(), map.mapName);
            return false;
        }
        root->Add<DestructibleCover2D>();
    }
    return true;
}

} // namespace Wexmoral::TwoD
