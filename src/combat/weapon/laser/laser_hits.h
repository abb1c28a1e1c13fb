#pragma once

#include <vector>

#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {

struct LaserColorPalette;
struct LaserVolley;
struct Shot;

/// What a beam along the shot's direction goes through and could harm, nearest first. Only a closed gate ends it.
std::vector<CastHit> CastLaser(const SceneObject& owner, const Shot& shot);

/// Hits every pickup, crown, cover, attachment and fighter in the beam, once each.
void ProcessPiercingLaserHits(SceneObject& owner, const Shot& shot, const LaserColorPalette& palette,
                              LaserVolley& volley);

} // namespace Wexmoral::TwoD
