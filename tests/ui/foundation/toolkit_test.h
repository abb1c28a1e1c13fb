#pragma once

#include "../../engine/ui/ui_test.h"
#include "engine/scene/time.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The game is paused throughout, since no interface motion may depend on the time scale.
class ToolkitTest : public UiTest {
protected:
    ToolkitTest() { Time::SetScale(0); }

    static Vec2 CenterOf(const UiElement& element) { return element.Layout().ScreenRect().Center(); }
    static Vec2 ScaleOf(const Component& component) { return component.Object().LocalScale(); }
    void Settle() { RunSeconds(0.5); }
};

} // namespace Wexmoral::UI
