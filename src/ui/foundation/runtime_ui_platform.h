#pragma once

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral::UI::RuntimeUiPlatform {

/// Whether the screens are worked with fingers.
inline bool UsesTouchUi() {
    return Application::IsPhone();
}

/// Once a frame: a finger that lifts leaves no focus under `root`, whose frame would stay lit like a choice.
inline void DropFocusLeftByFingers(const SceneObject& root) {
    if (UsesTouchUi() && std::ranges::any_of(Input::Fingers().buttons, &InputButton::released)) {
        UiEvents::DeselectUnder(root);
    }
}

} // namespace Wexmoral::UI::RuntimeUiPlatform
