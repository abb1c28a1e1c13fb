#pragma once

#include <optional>

#include "engine/render/renderer.h"
#include "engine/render/shader_uses.h"

namespace Wexmoral {
class Camera;
}

namespace Wexmoral::TwoD {

/// "Main Camera" with the arena's whole look: the arcade display, the glow and the shipped visual preset.
Camera& CreateArenaCamera();
/// What its passes draw with at the visual settings of the moment, and the samples that it is drawn in: the scene asks
/// again when they change.
ShaderUses ArenaCameraShaders();
/// What its scene is drawn into at the visual settings of the moment.
Renderer::SceneKind ArenaCameraSceneKind();
/// The same where its scene is drawn through pictures of its own, for its samples, passes or glow, and none where it
/// is drawn straight to the screen.
std::optional<Renderer::SceneKind> ArenaCameraTargets();

} // namespace Wexmoral::TwoD
