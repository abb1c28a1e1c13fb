#pragma once

#include <vector>

#include "engine/math/color.h"

namespace Wexmoral {

/// Values at rising times, blended in straight lines and held beyond the ends.
template <class T>
struct Keyframes {
    struct Key {
        float time;
        T value;
    };

    Keyframes(T constant) : keys{{0, constant}} {}
    Keyframes(std::initializer_list<Key> list) : keys(list) {}

    T Evaluate(float time) const {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].time) continue;
            const float t = InverseLerp(keys[i - 1].time, keys[i].time, time);
            return Lerp(keys[i - 1].value, keys[i].value, smooth ? SmoothStep(t) : t);
        }
        return keys.back().value;
    }

    std::vector<Key> keys; ///< never empty
    bool smooth = false;   ///< eases in and out of every key
};

using Curve = Keyframes<float>;

/// A colour over 0..1. Its alpha has keys of its own.
struct Gradient {
    Keyframes<Color> color = Color::White;
    Curve alpha = 1.0f;

    static Gradient Between(Color start, Color end) { return {{{0, start}, {1, end}}, {{0, start.a}, {1, end.a}}}; }

    Color Evaluate(float time) const { return color.Evaluate(time).WithAlpha(alpha.Evaluate(time)); }
};

} // namespace Wexmoral
