#pragma once

#include <cstdint>
#include <vector>

namespace Wexmoral {
struct InputButton;
}

namespace Wexmoral::UI {

/// Keeps the press that opened a screen from acting on it too.
class OpeningInputGate {
public:
    /// Shuts until a later frame in which every submit, cancel and click control that is down now has been let go.
    void Capture();
    /// Once a frame. True in the frame in which it opens.
    bool Update();
    bool IsArmed() const { return armed; }

private:
    std::vector<const InputButton*> held; ///< devices stay in memory when they are unplugged
    std::int64_t openedFrame = 0;
    bool armed = false;
};

} // namespace Wexmoral::UI
