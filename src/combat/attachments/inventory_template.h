#pragma once

namespace Wexmoral {
class SceneObject;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Gives a fighter that is still being built its inventory, with every attachment's sprite.
void AddPowerupInventory(SceneObject& fighter, SpriteRenderer& body, SpriteRenderer& grip);

} // namespace Wexmoral::TwoD
