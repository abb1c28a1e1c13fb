#pragma once

#include "engine/input/input_action.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Passes the left mouse button and nearly every key on to the solo player's gun. After a cancel it needs a frame
/// with nothing held, so a key that closed a menu never fires. On a phone it does nothing.
class DesktopFire {
public:
    DesktopFire();

    const InputAction& Action() const { return action; }

    /// Once a frame, while the gun may be fired.
    void Update(GunPlayer2D& gun);
    /// The press that started the level goes on to charge the first shot.
    void AdoptStartPress(GunPlayer2D& gun);
    /// The level starts at once, after a frame with nothing held: a press held now charges the first shot, and one
    /// that comes in the next frame counts.
    void AdoptHeldPress(GunPlayer2D& gun);
    void Cancel(GunPlayer2D* gun);

private:
    InputAction action;
    bool armed = false;
};

} // namespace Wexmoral::TwoD
