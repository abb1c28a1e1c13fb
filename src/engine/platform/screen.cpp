/*
 * Works out which part of the picture a notch and a gesture bar leave free, and records a new
 * resolution and mode before the window's side hears of them.
 */
#include "engine/platform/screen.h"

namespace Wexmoral {
namespace {

// Those of a common phone, as shares of its width.
constexpr float NotchInset = 47.0f / 390;
constexpr float GestureBarInset = 34.0f / 390;

} // namespace

Rect Screen::SafeArea() {
    const Vec2 size = Size();
    const float shortSide = Get().phoneInsets ? std::min(size.x, size.y) : 0;
    // With y counted upward, a 390 by 844 picture stays free from 34 to 797.
    return Rect::FromCorners({0, std::round(shortSide * GestureBarInset)},
                             {size.x, size.y - std::round(shortSide * NotchInset)});
}

void Screen::SetResolution(Resolution resolution, DisplayMode displayMode) {
    Screen& screen = Get();
    screen.size = resolution;
    screen.mode = displayMode;
    if (screen.changeWindow) screen.changeWindow(resolution, displayMode);
}

} // namespace Wexmoral
