#pragma once

#include "engine/math/vec2.h"
#include "engine/render/renderer.h"

namespace Wexmoral {
class SceneObject;
}

namespace Wexmoral::TwoD {

/// What a shot's path is swept with, known without building a projectile.
struct ProjectileShape {
    Vec2 hitboxSize;
};

/// The shape of what BuildProjectile makes.
inline constexpr ProjectileShape StandardProjectileShape{{0.16f, 0.05f}};

/// The template of every bullet, pellet and fragment.
SceneObject& BuildProjectile();
/// Has the renderer draw ahead the ways in which a shot and its trail are drawn into a scene of that kind
/// (`Renderer::DrawAhead`).
void DrawProjectileAhead(Renderer::SceneKind scene);

} // namespace Wexmoral::TwoD
