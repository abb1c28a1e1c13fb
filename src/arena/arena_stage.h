#pragma once

namespace Wexmoral::TwoD {

class ArenaMapManager2D;

/// Builds what the arena scene holds apart from any map: bounds, walls, frame, backdrop, the shrink and the map
/// manager. It needs a main camera.
ArenaMapManager2D& BuildArenaStage();

} // namespace Wexmoral::TwoD
