#pragma once

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "feel/effects/muzzle_pulse.h"

namespace Wexmoral::TwoD {

class Weapon2D;
struct Shot;

/// Turns a decided shot into things in the world, at the shot's origin.
namespace ShotSpawning {

/// The shot's projectiles, with their flash and sound.
void FireProjectiles(const Weapon2D& weapon, const Shot& shot);

void SpawnBullet(const Weapon2D& weapon, const Shot& shot, Vec2 direction, bool disruptsMagazineOnHit = false);
/// A heavy-core round's flash is larger than `scale`.
void SpawnMuzzleFlash(const Weapon2D& weapon, const Shot& shot, Color color, float scale,
                      MuzzlePulse2D::BurstStyle style = MuzzlePulse2D::BurstStyle::Compact);

} // namespace ShotSpawning
} // namespace Wexmoral::TwoD
