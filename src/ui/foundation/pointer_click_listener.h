#pragma once

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_listeners.h"

namespace Wexmoral::UI {

/// Reports left clicks and taps on its object, also where a button there is not interactable.
class PointerClickListener final : public Component, public UiListener {
public:
    /// With the point on the screen.
    Signal<Vec2> clicked;

    void OnPointerClick(const PointerEvent& event) override {
        if (event.IsPrimary()) clicked.Emit(event.position);
    }
};

} // namespace Wexmoral::UI
