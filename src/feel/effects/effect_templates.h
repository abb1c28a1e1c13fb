#pragma once

#include "engine/render/renderer.h"

namespace Wexmoral {
class SceneObject;
}

/// The effects that `NeonVfx2D::Spawn` plays. They are white, and face +x.
namespace Wexmoral::TwoD::EffectTemplates {

/// Has the renderer draw ahead the ways in which the effects are drawn into a scene of that kind
/// (`Renderer::DrawAhead`): the first flash, hit and death of a fight draw them.
void DrawAhead(Renderer::SceneKind scene);

/// Its origin is the muzzle. Made to be played by a `MuzzlePulse2D`.
SceneObject& MuzzleFlash();
SceneObject& HitSpark();
SceneObject& CoverBurst();
SceneObject& DeathBurst();

} // namespace Wexmoral::TwoD::EffectTemplates
