#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The sliding surface of a debug panel and whether it is open. It starts hidden.
class DebugPanelFrame {
public:
    /// How the panel comes and goes: from or towards `offset` past its resting place.
    struct Motion {
        Vec2 offset;
        float duration = UiMotion::PanelOpenDuration;
        float hiddenScale = 0.98f;
    };

    /// `owner` tags the motion, so that killing the owner's tweens stops it.
    DebugPanelFrame(Widgets::Parent parent, std::string name, Placement placement, const Referable& owner);

    UiRect& Rect() const { return *rect; }
    bool IsOpen() const { return open; }

    void Open(const Motion& motion);
    void Close(const Motion& motion);

private:
    Ref<UiRect> rect;
    Ref<CanvasGroup> group;
    Vec2 shownPosition;
    UiMotion::Owner owner;
    bool open = false;
};

} // namespace Wexmoral::UI
