#pragma once

#include "engine/render/renderer.h"
#include "engine/render/shader_uses.h"

namespace Wexmoral::TwoD {

class ArenaMapManager2D;

/// Builds what the arena scene holds apart from any map: bounds, walls, frame, backdrop, the shrink and the map
/// manager. It needs a main camera.
ArenaMapManager2D& BuildArenaStage();
/// What it draws with in any fight, at the visual settings of the moment, and any slide between maps.
ShaderUses ArenaStageShaders();
/// Has the renderer draw ahead the ways in which its backdrop and frame are drawn into a scene of that kind
/// (`Renderer::DrawAhead`): a fight's first frame draws them with a dozen others.
void DrawArenaStageAhead(Renderer::SceneKind scene);

} // namespace Wexmoral::TwoD
