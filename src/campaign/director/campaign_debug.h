#pragma once

#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class CampaignRun;
class GunPlayer2D;

/// The developer's shortcuts through a chapter, which only the debug panel calls. Each does nothing without the
/// debug switch.
class CampaignDebug {
public:
    explicit CampaignDebug(CampaignRun& owner) : run(owner) {}

    bool RepulsorRangeVisible() const;

    /// Clamped to the chapter. Progress is not recorded for a level reached this way.
    void GoToLevel(int level);
    void ReloadCurrentLevel();
    /// Wins the running level at a stroke, as if its last enemy had just died.
    void NextLevel();
    void GivePowerup(PowerupType2D type);
    void DamagePlayer();
    void SetRepulsorRangeVisible(bool visible);
    /// After the saved loadout or face changed under the running level.
    void RefreshLoadoutUi();

    /// What a player that is set up for a level takes over.
    void ApplyTo(GunPlayer2D& player) const;

private:
    void LoadWithoutProgress(int level);
    bool IsLoadoutButtonAllowed() const;

    CampaignRun& run;
    bool repulsorRangeVisible = false;
};

} // namespace Wexmoral::TwoD
