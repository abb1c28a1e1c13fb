#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Marks the shell of a fighter that sits in a bunker: shots hit it, but it collects no pickups.
class BunkerOccupantHitbox2D final : public Component {};

} // namespace Wexmoral::TwoD
