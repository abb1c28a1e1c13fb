#pragma once

#include "arena/mechanics/map_geometry_size.h"

namespace Wexmoral::TwoD::ArenaFrameLayout2D {

constexpr const char* FrameName = "ArenaFrameGlow";

/// The frame's sprite leaves room round the arena for its glow.
constexpr Vec2 SizeForArena(Vec2 arenaSize) {
    return arenaSize + Vec2{1, 0.4f};
}

inline void SetSize(SpriteRenderer& frame, Vec2 arenaSize) {
    frame.Object().SetLocalScale(1);
    MapGeometrySize2D::SetLocalSize(frame, SizeForArena(arenaSize));
}

} // namespace Wexmoral::TwoD::ArenaFrameLayout2D
