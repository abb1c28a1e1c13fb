/*
 * Fills unset wall references by object name, and tests the four colliders together.
 */
#include "arena/bounds/arena_wall.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {

void ArenaWalls::FindMissing() {
    const std::string_view* name = Names;
    for (Ref<BoxCollider>* wall : {&left, &right, &top, &bottom}) {
        if (const SceneObject* object = *wall ? nullptr : World::Find(*name)) *wall = object->Get<BoxCollider>();
        // Steps on even past a wall that is already set, so that names and walls stay paired in
        // order.
        ++name;
    }
}

bool ArenaWalls::AreUsable() const {
    return std::ranges::all_of(std::array{left, right, top, bottom}, [](const BoxCollider* wall) {
        return wall && wall->IsActiveAndEnabled() && !wall->isTrigger;
    });
}

} // namespace Wexmoral::TwoD
