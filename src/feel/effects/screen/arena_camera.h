#pragma once

namespace Wexmoral {
class Camera;
}

namespace Wexmoral::TwoD {

/// "Main Camera" with the arena's whole look: the arcade display, the glow and the shipped visual preset.
Camera& CreateArenaCamera();

} // namespace Wexmoral::TwoD
