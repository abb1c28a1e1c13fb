#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class Weapon2D;
struct Shot;

/// One projectile that repeats a shot a little later, from a marker left where the muzzle was.
class EchoShot {
public:
    explicit EchoShot(Weapon2D& owner) : weapon(owner) {}

    /// Does nothing while another echo is waiting.
    void Schedule(const Shot& shot);
    void Cancel();

private:
    Routine FireAfterDelay(Shot shot);

    Weapon2D& weapon;
    RoutineHandle waiting;
    Ref<SceneObject> marker;
};

} // namespace Wexmoral::TwoD
