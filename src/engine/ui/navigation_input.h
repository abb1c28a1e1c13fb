#pragma once

#include <optional>

#include "engine/math/vec2.h"

namespace Wexmoral {

/// Reads the keyboard and every gamepad as menu commands.
class NavigationInput {
public:
    /// Unscaled seconds until a held direction moves again, and between its moves from then on.
    static constexpr double RepeatDelay = 0.5;
    static constexpr double RepeatInterval = 0.1;

    /// Once a frame.
    void Read();

    std::optional<Vec2> move; ///< one of the four axes
    bool submit = false;
    bool cancel = false;

private:
    std::optional<Vec2> heldDirection;
    double nextRepeatTime = 0;
};

} // namespace Wexmoral
