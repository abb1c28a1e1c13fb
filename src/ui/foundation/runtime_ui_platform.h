#pragma once

#include "engine/platform/application.h"

namespace Wexmoral::UI::RuntimeUiPlatform {

/// Whether the screens are worked with fingers.
inline bool UsesTouchUi() {
    return Application::IsPhone();
}

} // namespace Wexmoral::UI::RuntimeUiPlatform
