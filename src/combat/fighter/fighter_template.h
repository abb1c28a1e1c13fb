#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

/// The template of every gun, a player's or an enemy's: `Instantiate(BuildFighter, position, degrees)`, and then
/// `GunPlayer2D::Initialize`. To give it a key or a gamepad, pair its `PlayerInput`.
SceneObject& BuildFighter();
/// Has the renderer draw ahead the ways in which a gun, its magazine's bar and, at a death, its pieces are drawn into
/// a scene of that kind (`Renderer::DrawAhead`): a fight's first frame and its first death draw them.
void DrawFighterAhead(Renderer::SceneKind scene);

} // namespace Wexmoral::TwoD
