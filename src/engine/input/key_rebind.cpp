/*
 * Polls the keyboard each time Input raises its updated signal; a key press, Escape and the
 * time-out all finish through End, which stops the listening and reports the outcome.
 */
#include "engine/input/key_rebind.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Wexmoral {

KeyRebind::KeyRebind(InputAction& action, std::size_t bindingIndex, double timeoutSeconds,
                     std::function<void(Outcome)> onEnd)
    : target(action), binding(bindingIndex), deadline(Time::UnscaledNow() + timeoutSeconds), ended(std::move(onEnd)) {
    if (binding >= action.Bindings().size()) throw std::invalid_argument("The action has no such binding.");
    listening = Input::Get().updated.Connect([this] { Listen(); });
}

void KeyRebind::Listen() {
    // Tested before the search for a key, so Escape can never become the binding.
    if (Input::Pressed(Key::Escape) || Time::UnscaledNow() >= deadline) return Cancel();
    const auto& keys = Input::Keys().buttons;
    const auto key = std::ranges::find_if(keys, &InputButton::pressed);
    if (key == keys.end()) return;
    target.OverrideBinding(binding, key->Path());
    End(Outcome::Completed);
}

void KeyRebind::End(Outcome outcome) {
    listening.Disconnect();
    // The handler is moved out first because it may destroy this object; a second End then finds
    // none to call.
    if (const auto handler = std::exchange(ended, {})) handler(outcome);
}

} // namespace Wexmoral
