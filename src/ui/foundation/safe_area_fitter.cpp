/*
 * Turns the screen's safe area into anchor fractions of the rect, on enabling, on a resize and
 * whenever polling sees a change.
 */
#include "ui/foundation/safe_area_fitter.h"

#include "engine/platform/screen.h"

namespace Wexmoral::UI {

void SafeAreaFitter::RefreshNow() {
    // Setting anchors can resize the rect and call back in here; `applying` stops that. An empty
    // screen would mean dividing by zero.
    if (applying || Screen::Width() <= 0 || Screen::Height() <= 0) return;
    applying = true;
    lastSafeArea = Screen::SafeArea();
    lastScreenSize = Screen::Size();
    Layout().SetAnchors(lastSafeArea->Min() / lastScreenSize, lastSafeArea->Max() / lastScreenSize);
    if (clearOffsets) Layout().SetOffsets({}, {});
    applying = false;
}

void SafeAreaFitter::OnEnable() {
    resized = Layout().resized.Connect([this] { RefreshNow(); });
    RefreshNow();
}

void SafeAreaFitter::OnUpdate() {
    if (lastSafeArea != Screen::SafeArea() || lastScreenSize != Screen::Size()) RefreshNow();
}

} // namespace Wexmoral::UI
