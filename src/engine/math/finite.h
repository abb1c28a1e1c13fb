/*
 * Tells whether both components of a vector are neither infinite nor NaN.
 */
#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {

inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace Wexmoral
