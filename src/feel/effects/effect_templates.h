#pragma once

namespace Wexmoral {
class SceneObject;
}

/// The effects that `NeonVfx2D::Spawn` plays. They are white, and face +x.
namespace Wexmoral::TwoD::EffectTemplates {

/// Its origin is the muzzle. Made to be played by a `MuzzlePulse2D`.
SceneObject& MuzzleFlash();
SceneObject& HitSpark();
SceneObject& CoverBurst();
SceneObject& DeathBurst();

} // namespace Wexmoral::TwoD::EffectTemplates
