#pragma once

#include "arena/mechanics/map_geometry_size.h"

namespace Wexmoral::TwoD::ArenaFrameLayout2D {

constexpr const char* FrameName = "ArenaFrameGlow";

/// How far in from the sprite's edges its shader draws, in world units: the room for the glow and the tube's inset,
/// and as much again as the glow reaches inwards from the tube (assets/shaders/include/arena_frame.glsl), with a
/// margin.
constexpr Vec2 DrawnEdges = Vec2{0.69f + 0.38f, 0.39f + 0.38f} + Vec2::Splat(0.05f);
/// How far in from them it draws nothing: the room beside the arena less the glow's reach past the arena's edge (0.38
/// from a tube 0.19 inside it), and the same margin. Above and below the sprite leaves no more room than that.
constexpr Vec2 UndrawnEdges{0.5f - 0.19f - 0.05f, 0};

/// The frame's sprite leaves room round the arena for its glow.
constexpr Vec2 SizeForArena(Vec2 arenaSize) {
    return arenaSize + Vec2{1, 0.4f};
}

inline void SetSize(SpriteRenderer& frame, Vec2 arenaSize) {
    frame.Object().SetLocalScale(1);
    MapGeometrySize2D::SetLocalSize(frame, SizeForArena(arenaSize));
}

} // namespace Wexmoral::TwoD::ArenaFrameLayout2D
