#pragma once

#include "engine/scene/world.h"

namespace Wexmoral::TwoD {

/// Of the active components in the scene, the one with the least `distanceOf`, if that is below `limit`.
template <class T, class Measure>
T* FindNearest(Measure distanceOf, float limit = Infinity) {
    T* nearest = nullptr;
    for (T* candidate : World::FindAll<T>()) {
        const float distance = distanceOf(*candidate);
        if (distance >= limit) continue;
        nearest = candidate;
        limit = distance;
    }
    return nearest;
}

} // namespace Wexmoral::TwoD
