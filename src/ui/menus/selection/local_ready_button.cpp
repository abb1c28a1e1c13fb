/*
 * Lets a click through only if the same pointer's press was accepted earlier and has not since
 * left the button.
 */
#include "ui/menus/selection/local_ready_button.h"

#include "engine/scene/time.h"

namespace Wexmoral::UI {

void LocalReadyButton::OnPointerDown(const PointerEvent& event) {
    acceptedPointers.erase(event.pointerId);
    if (event.IsPrimary() && IsInteractable() && pressAfterFrame && *pressAfterFrame < Time::Frame())
        acceptedPointers.insert(event.pointerId);
    Button::OnPointerDown(event);
}

void LocalReadyButton::OnPointerClick(const PointerEvent& event) {
    // Erasing uses up the press, so one press gives at most one click.
    if (acceptedPointers.erase(event.pointerId) > 0) Button::OnPointerClick(event);
}

void LocalReadyButton::OnDisable() {
    acceptedPointers.clear();
    Button::OnDisable();
}

} // namespace Wexmoral::UI
