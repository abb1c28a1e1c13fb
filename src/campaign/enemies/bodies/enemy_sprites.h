#pragma once

#include "engine/render/sprite.h"
#include "feel/campaign_enemy_type.h"

namespace Wexmoral::TwoD {

/// The enemy sprites that are drawn in code, each once.
namespace EnemySprites {

/// A whole enemy of a normalised type, for one whose archetype has no picture.
SpritePtr CreateEnemySprite(CampaignEnemyType2D type);

// The grenade's three parts share one pivot.
SpritePtr GrenadeHead();
SpritePtr GrenadeHandle();
SpritePtr GrenadeEndCap();
SpritePtr GrenadeFuseSpark();

} // namespace EnemySprites

} // namespace Wexmoral::TwoD
