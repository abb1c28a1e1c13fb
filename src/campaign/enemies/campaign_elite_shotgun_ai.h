#pragma once

#include <optional>
#include <span>

#include "engine/scene/component.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;
class PowerupInventory2D;
class PowerupPickup2D;

/// Makes a configured shotgun enemy an elite: it carries and shows one attachment that changes its shots and, where
/// the level has pickups, shoots at those of that sort.
class CampaignEliteShotgunAI2D final : public Component {
public:
    static constexpr int EnhancedShotgunProjectileCount = 9;

    static bool IsAllowedBallisticType(PowerupType2D type);
    static std::optional<PowerupType2D> TryGetFirstAllowedBallisticType(std::span<const PowerupType2D> types);

    /// Fits the first ballistic kind of the list, or else the shotgun.
    void ConfigureEliteBallistic(std::span<const PowerupType2D> initialAttachments, bool allowPowerupPickups);
    void ConfigureEliteBallistic(PowerupType2D initialAttachment, bool allowPowerupPickups) {
        ConfigureEliteBallistic({&initialAttachment, 1}, allowPowerupPickups);
    }
    void SetPickupClaimsEnabled(bool claims);

    bool IsConfigured() const { return configured; }
    bool AllowPickupClaims() const { return allowPickupClaims; }
    PowerupType2D ActiveBallisticType() const { return activeBallisticType; }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    GunPlayer2D& Gun() const;
    PowerupInventory2D& Inventory() const;
    void RefreshVolleyOverride();
    void RefreshVisualMarker(bool force);
    bool MayClaimPickups() const;
    void TryClaim(const PowerupPickup2D& pickup);

    PowerupType2D activeBallisticType = PowerupType2D::Shotgun;
    bool configured = false;
    bool allowPickupClaims = false;
    double nextPickupScanAt = 0;
    double nextPickupFireAt = 0;
    double nextStateRefreshAt = 0;
};

} // namespace Wexmoral::TwoD
