#pragma once

#include <functional>
#include <memory>

#include "engine/scene/routine.h"

namespace Wexmoral::TwoD {

class LaserEmitter;
class Weapon2D;
struct LaserVolley;
struct Shot;

/// Three rounds from one release, each from wherever the gun points by then.
class TripleShotBurst {
public:
    TripleShotBurst(Weapon2D& owner, LaserEmitter& emitter) : weapon(owner), laser(emitter) {}

    bool IsPending() const { return pending; }
    bool UsesLaser() const { return volley != nullptr; }

    /// Fires the first round now. `onCompleted` is called only if all three leave.
    void Start(const Shot& shot, std::function<void()> onCompleted);
    void Cancel();

private:
    Routine FireFollowups(Shot shot, std::function<void()> onCompleted);
    void FireFollowup(Shot& shot);

    Weapon2D& weapon;
    LaserEmitter& laser;
    RoutineHandle followups;
    std::shared_ptr<LaserVolley> volley;
    bool pending = false;
};

} // namespace Wexmoral::TwoD
