#pragma once

namespace Wexmoral::TwoD {

class ArenaMapDefinition2D;

namespace MapDestructionRules2D {

/// Empties a new map's "Geometry", or turns each solid piece in it into cover when the map preserves its geometry.
/// False, with a logged error, when the map must be discarded.
bool Apply(ArenaMapDefinition2D& map);

} // namespace MapDestructionRules2D

} // namespace Wexmoral::TwoD
