#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// A gun that is not ready cannot fire, cannot be hurt, and stands still outside the simulation.
void SetCampaignPlayerReady(GunPlayer2D& player, bool ready);
void SetPreparedEnemyReady(GunPlayer2D& enemy, bool ready, bool immediateOpeningShot = false);

/// It can neither fire nor be hurt any more, but moves on.
void CeaseFire(GunPlayer2D& gun);

/// Leaves it there at rest.
void PlaceGun(GunPlayer2D& gun, Vec2 position, float rotation);
/// Destroys it, and takes it out of play at once so that the next level's mechanics never meet it.
void DismissGun(GunPlayer2D& gun);

} // namespace Wexmoral::TwoD
