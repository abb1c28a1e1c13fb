#pragma once

#include <optional>

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Shows the fighter's aim line as it looks after a hold of that length. Without a hold it hides the line.
void DrawAimLine(const GunPlayer2D& gun, std::optional<float> heldSeconds);

} // namespace Wexmoral::TwoD
