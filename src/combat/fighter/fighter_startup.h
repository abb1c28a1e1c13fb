#pragma once

namespace Wexmoral::TwoD {

/// Start-up hook: resets all that the fighters share, and lets the arena's visual presets tune their look.
void ResetFighterStatics();

} // namespace Wexmoral::TwoD
