#pragma once

namespace Wexmoral::TwoD {

class Weapon2D;
struct Shot;

namespace ShotPrediction {

/// One in three of a human player's shots that could hit a living opponent gets a pulse of slow motion.
void TryTriggerPredictedHitSlowMotion(const Weapon2D& weapon, const Shot& shot);

/// With everyone standing where they are now.
bool CouldHitLivingOpponent(const Weapon2D& weapon, const Shot& shot);

/// In world units a second, over the projectile's lifetime.
float AverageProjectileSpeed(const Shot& shot);

} // namespace ShotPrediction
} // namespace Wexmoral::TwoD
