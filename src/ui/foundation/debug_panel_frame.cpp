/*
 * Shows and hides a debug panel by handing its shown position and the caller's motion to UiMotion,
 * and remembers which of the two was asked for last.
 */
#include "ui/foundation/debug_panel_frame.h"

namespace Wexmoral::UI {

// `group` is built from `rect`, so `rect` has to stay declared before it.
DebugPanelFrame::DebugPanelFrame(Widgets::Parent parent, std::string name, Placement placement,
                                 const Referable& motionOwner)
    : rect(Widgets::CreatePanel(parent, std::move(name), placement).Layout()),
      group(UiMotion::EnsureCanvasGroup(rect->Object())),
      shownPosition(placement.position),
      owner(&motionOwner) {
    rect->Object().SetActive(false);
}

void DebugPanelFrame::Open(const Motion& motion) {
    if (!rect) return;
    open = true;
    UiMotion::ShowPanel(rect->Object(), *group, *rect, shownPosition, motion.offset, owner, {}, motion.duration,
                        motion.hiddenScale);
}

void DebugPanelFrame::Close(const Motion& motion) {
    if (!rect) return;
    // Changes at once, so IsOpen is already false while the panel still moves out.
    open = false;
    UiMotion::HidePanel(rect->Object(), *group, *rect, shownPosition, motion.offset, owner, {}, motion.duration,
                        motion.hiddenScale);
}

} // namespace Wexmoral::UI
