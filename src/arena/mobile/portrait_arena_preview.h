#pragma once

#include "engine/math/rect.h"

/// A preview of the portrait arena on the desktop, behind a build switch.
namespace Wexmoral::TwoD::PortraitArenaPreview2D {

constexpr float ArenaWidth = 9.6f;
constexpr float MinimumArenaHeight = 14.4f;
constexpr float MaximumArenaHeight = 16;

bool Active();

/// The screen's width over its height.
float CurrentAspect();
float OrthographicSizeForAspect(float aspect);
float ArenaHeightForAspect(float aspect);
/// For the screen as it was when this was first asked.
float CurrentArenaHeight();
inline float MapVisualHeight() {
    return CurrentArenaHeight() + 2;
}

Vec2 MapPosition(Vec2 source);
Rect MapPowerupArea(const Rect& source);

void ResetState();

} // namespace Wexmoral::TwoD::PortraitArenaPreview2D
