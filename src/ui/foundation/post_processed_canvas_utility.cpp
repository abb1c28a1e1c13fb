/*
 * Switches a canvas to camera space, but only when a main camera exists to draw it.
 */
#include "ui/foundation/post_processed_canvas_utility.h"

#include "engine/render/camera.h"

namespace Wexmoral::UI::PostProcessedCanvasUtility {

bool Configure(Canvas& canvas) {
    if (!Camera::Main()) {
        Log::Warning("[PostProcessedCanvasUtility] No camera is available for canvas '{}'.", canvas.Object().Name());
        return false;
    }
    canvas.cameraSpace = true;
    return true;
}

} // namespace Wexmoral::UI::PostProcessedCanvasUtility
