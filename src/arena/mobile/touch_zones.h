#pragma once

#include <span>
#include <vector>

#include "engine/math/polygon.h"

namespace Wexmoral::TwoD {

/// Divides the screen, as the unit square, among one to four players so that each gets the part nearest their anchor:
/// all of it, halves, three cells or quadrants. Every zone is convex and counter-clockwise.
std::vector<Path> DivideIntoTouchZones(std::span<const Vec2> anchors);

} // namespace Wexmoral::TwoD
