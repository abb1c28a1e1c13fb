#pragma once

namespace Wexmoral {
class SceneObject;
}

namespace Wexmoral::TwoD {

/// The template of every bullet, pellet and fragment.
SceneObject& BuildProjectile();

} // namespace Wexmoral::TwoD
