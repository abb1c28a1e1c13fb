/*
 * Stores which layers and which single pairs of colliders ignore each other, and answers `Allow`
 * from both. Pairs are keyed by ordered ids, so the order of the arguments does not matter.
 */
#include "engine/physics/collision_rules.h"

#include "engine/physics/collider.h"

namespace Wexmoral {

ColliderPair PairOf(const Collider& a, const Collider& b) {
    return std::minmax({a.InstanceId(), b.InstanceId()});
}

void CollisionRules::IgnoreLayers(int a, int b, bool ignore) {
    // Both directions are written, so either layer's mask gives the same answer: ignoring 3 and 5
    // sets bit 5 of entry 3 and bit 3 of entry 5.
    for (const auto& [layer, other] : {std::pair(a, b), std::pair(b, a)}) {
        ignoredLayers.at(layer) = (ignoredLayers.at(layer) & ~(1u << other)) | std::uint32_t{ignore} << other;
    }
}

void CollisionRules::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    if (ignore) {
        ignoredPairs.insert(PairOf(a, b));
    } else {
        ignoredPairs.erase(PairOf(a, b));
    }
}

void CollisionRules::Forget(const Collider& collider) {
    std::erase_if(ignoredPairs,
                  [id = collider.InstanceId()](ColliderPair pair) { return pair.first == id || pair.second == id; });
}

bool CollisionRules::Allow(const Collider& a, const Collider& b) const {
    return !(IgnoredBy(a.Object().Layer()) >> b.Object().Layer() & 1) && !ignoredPairs.contains(PairOf(a, b));
}

} // namespace Wexmoral
