#pragma once

#include <functional>

#include "engine/base/signal.h"
#include "engine/input/input_action.h"

namespace Wexmoral {

/// Waits for the player to press a key, and makes that key the override of one binding. Escape, the time-out and
/// `Cancel` leave the binding as it was. Destroying it ends the wait without a word. The action must outlive it.
class KeyRebind {
public:
    enum class Outcome { Completed, Cancelled };

    /// Listens from the next frame on, so the press that began it is not taken. The time-out is in unscaled seconds.
    /// `onEnd` runs once, and may destroy this. Throws std::invalid_argument when the action has no such binding.
    KeyRebind(InputAction& action, std::size_t bindingIndex, double timeoutSeconds, std::function<void(Outcome)> onEnd);
    KeyRebind(const KeyRebind&) = delete;
    KeyRebind& operator=(const KeyRebind&) = delete;

    bool IsWaiting() const { return listening.IsConnected(); }
    void Cancel() { End(Outcome::Cancelled); }

private:
    void Listen();
    void End(Outcome outcome);

    InputAction& target;
    std::size_t binding;
    double deadline;
    std::function<void(Outcome)> ended;
    Connection listening;
};

} // namespace Wexmoral
