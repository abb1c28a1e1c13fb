#pragma once

#include <vector>

namespace Wexmoral {
struct InputButton;
}

namespace Wexmoral::TwoD {

class VersusRoster;

/// The buttons that the standings listen to: the usual confirm keys, the pointers, and every player's fire control.
class StandingsControls {
public:
    explicit StandingsControls(const VersusRoster& roster);

    bool AnyHeld() const;
    /// Pointers never submit: they click on a button.
    bool SubmitPressed() const;

private:
    void AddPlayer(const VersusRoster& roster, int playerIndex);

    std::vector<const InputButton*> controls;
};

} // namespace Wexmoral::TwoD
