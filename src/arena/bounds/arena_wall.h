#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Marks the four walls of the arena scene.
class ArenaWall2D final : public Component {};

struct ArenaWalls {
    static constexpr std::string_view Names[] = {"ArenaWall_Left", "ArenaWall_Right", "ArenaWall_Top",
                                                 "ArenaWall_Bottom"};

    /// Looks up by name those that are not set.
    void FindMissing();
    /// All four exist, and are solid and enabled.
    bool AreUsable() const;

    Ref<BoxCollider> left, right, top, bottom;
};

} // namespace Wexmoral::TwoD
