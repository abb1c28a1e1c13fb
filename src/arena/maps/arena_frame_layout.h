#pragma once

#include "arena/maps/arena_frame_flow.h"
#include "arena/mechanics/map_geometry_size.h"

namespace Wexmoral::TwoD::ArenaFrameLayout2D {

constexpr const char* FrameName = "ArenaFrameGlow";

/// What the frame's sprite keeps round the band that its shader draws, in world units.
constexpr float Margin = 0.05f;

/// How far in from the sprite's edges its shader draws: the tube's inset, and as far again as its glow reaches
/// inwards, with the margin.
constexpr Vec2 DrawnEdges(const FrameTube& tube) {
    return tube.inset + Vec2::Splat(tube.glowReach) + Vec2::Splat(Margin);
}
/// How far in from them it draws nothing: the tube's inset less its glow's reach outwards, with the margin. Where the
/// glow reaches the sprite's edge, as above and below, there is no such room.
constexpr Vec2 UndrawnEdges(const FrameTube& tube) {
    return Max(tube.inset - Vec2::Splat(tube.glowReach) - Vec2::Splat(Margin), Vec2{});
}

/// The frame's sprite leaves room round the arena for its glow, as much as its shader says.
constexpr Vec2 SizeForArena(const FrameTube& tube, Vec2 arenaSize) {
    return arenaSize + tube.room;
}

/// For a frame drawn by one of the arena frame's shaders.
inline void SetSize(SpriteRenderer& frame, Vec2 arenaSize) {
    frame.Object().SetLocalScale(1);
    MapGeometrySize2D::SetLocalSize(frame, SizeForArena(FrameTube::Of(frame), arenaSize));
}

} // namespace Wexmoral::TwoD::ArenaFrameLayout2D
