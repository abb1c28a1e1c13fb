#pragma once

#include "engine/ui/canvas.h"

namespace Wexmoral::UI::PostProcessedCanvasUtility {

/// Has the canvas drawn through the camera, under its bloom and screen passes. Without a camera it warns, leaves the
/// canvas as it was and returns false.
bool Configure(Canvas& canvas);

} // namespace Wexmoral::UI::PostProcessedCanvasUtility
