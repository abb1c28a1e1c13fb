#pragma once

#include <map>

#include "combat/attachments/attachment_kinds.h"
#include "engine/render/sprite.h"

namespace Wexmoral {
class SceneObject;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// How each attachment looks on the gun.
std::map<PowerupType2D, SpritePtr> LoadAttachmentSprites();

/// Gives a fighter that is still being built its inventory, with every attachment's sprite, or in a scene whose
/// spawner reads them as their pickups come, with those that it holds.
void AddPowerupInventory(SceneObject& fighter, SpriteRenderer& body, SpriteRenderer& grip);

} // namespace Wexmoral::TwoD
