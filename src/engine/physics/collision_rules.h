#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace Wexmoral {

class Collider;

/// The instance ids of two colliders, the smaller first.
using ColliderPair = std::pair<int, int>;
ColliderPair PairOf(const Collider& a, const Collider& b);

/// Which colliders pass through each other unnoticed.
class CollisionRules {
public:
    void IgnoreLayers(int a, int b, bool ignore);
    void IgnorePair(const Collider& a, const Collider& b, bool ignore);
    void Forget(const Collider& collider);

    /// One bit for each layer that this one passes through.
    std::uint32_t IgnoredBy(int layer) const { return ignoredLayers.at(layer); }
    bool Allow(const Collider& a, const Collider& b) const;

private:
    std::array<std::uint32_t, 32> ignoredLayers{};
    std::set<ColliderPair> ignoredPairs;
};

} // namespace Wexmoral
