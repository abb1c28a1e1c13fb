#pragma once

#include <array>
#include <limits>
#include <optional>

#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

/// How many shots each of a weapon's attachments has left. Kinds that share a mount exclude each other; the bayonet
/// and the shield have no count.
class AttachmentCharges {
public:
    /// What an optic holds: shots never spend it.
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    int Remaining(PowerupType2D type) const;
    bool Has(PowerupType2D type) const { return Remaining(type) > 0; }
    std::optional<PowerupType2D> ActiveMagazineType() const;
    int ShotgunProjectileCount() const;

    /// At least one shot. A shotgun's count is replaced; any other is only ever raised.
    void Grant(PowerupType2D type, int shots);
    void Spend(PowerupType2D type);
    void Clear(PowerupType2D type);
    /// Below 2 restores the standard count. Returns whether anything changed.
    bool SetShotgunProjectileCountOverride(int projectileCount);

private:
    std::array<int, static_cast<int>(PowerupType2D::AdvancedShield) + 1> counts{};
    int shotgunProjectileCountOverride = 0;
};

} // namespace Wexmoral::TwoD
