#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.h"

namespace Wexmoral::TwoD {

class LaserBeam2D;
class Weapon2D;
struct LaserVolley;
struct Shot;

/// Starts a weapon's beams, and knows which of them are still there.
class LaserEmitter {
public:
    explicit LaserEmitter(Weapon2D& owner) : weapon(owner) {}

    /// One beam, or a shotgun's fan.
    std::shared_ptr<LaserVolley> Fire(const Shot& shot);
    /// A further, silent beam of a burst.
    void FireFollowup(const Shot& shot, const std::shared_ptr<LaserVolley>& volley);
    void CancelLaserShots();

private:
    void SpawnBeam(const Shot& shot, bool leading, const std::shared_ptr<LaserVolley>& volley);

    Weapon2D& weapon;
    std::vector<Ref<LaserBeam2D>> beams;
};

} // namespace Wexmoral::TwoD
