#pragma once

#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

/// The template of every gun, a player's or an enemy's: `Instantiate(BuildFighter, position, degrees)`, and then
/// `GunPlayer2D::Initialize`. To give it a key or a gamepad, pair its `PlayerInput`.
SceneObject& BuildFighter();

} // namespace Wexmoral::TwoD
