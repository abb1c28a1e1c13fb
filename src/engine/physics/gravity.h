/*
 * Gives bodies their downward acceleration, which each scales by its gravityScale.
 */
#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {

constexpr Vec2 Gravity{0, -9.81f};

} // namespace Wexmoral
