#pragma once

#include <unordered_map>

#include "engine/math/scalar.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

/// Thins out a repeated event, on unscaled time.
class RateLimit {
public:
    bool IsWithin(float seconds) const { return Time::UnscaledSince(last) < seconds; }
    void Restart() { last = Time::UnscaledNow(); }

    /// False within `seconds` of the last event that passed.
    bool TryPass(float seconds) {
        if (IsWithin(seconds)) return false;
        Restart();
        return true;
    }

private:
    double last = -Infinity;
};

/// A limit for each of many objects. To stay bounded it forgets them all once it has seen more than its capacity.
class RateLimitByObject {
public:
    RateLimitByObject(float limitSeconds, std::size_t maxObjects) : seconds(limitSeconds), capacity(maxObjects) {}

    bool TryPass(int objectId) {
        const auto known = limits.find(objectId);
        if (known != limits.end() && known->second.IsWithin(seconds)) return false;
        if (limits.size() > capacity) limits.clear();
        limits[objectId].Restart();
        return true;
    }

private:
    float seconds;
    std::size_t capacity;
    std::unordered_map<int, RateLimit> limits;
};

} // namespace Wexmoral::TwoD
