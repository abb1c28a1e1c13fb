#pragma once

#include <string>

#include "core/progress/roguelike_run_config.h"
#include "engine/base/ref.h"

namespace Wexmoral {
class UiRect;
}

namespace Wexmoral::TwoD {

class CampaignRun;
class RoguelikeUpgradeUi2D;

/// What the director does differently in a roguelike run: the upgrade pick before a stage, the run's bonuses on the
/// player's gun, the HUD's status line and the start of a new run.
class RoguelikeFlow {
public:
    explicit RoguelikeFlow(CampaignRun& owner) : run(owner) {}

    /// Decided by the session, for the whole scene.
    static bool IsRoguelike();

    /// The picker, under the in-arena UI's safe area. Only in a run.
    void CreatePicker(UiRect& safeAreaRoot);
    bool PickerVisible() const;

    /// The stage is built and waits for its pick.
    bool IsUpgradeDue() const;
    void BeginRoguelikeUpgrade();
    void SelectRoguelikeUpgrade(const Core::RoguelikeUpgradeChoice& choice);

    /// Fits the run's attachments and stat ranks to the player's gun.
    void ApplyRoguelikePlayerBonuses(bool refillHealth);
    /// Empty outside a run.
    std::string RoguelikeHudStatus() const;
    /// With a fresh seed, from stage 1, and a start input asked for again.
    void StartNewRoguelikeRun();

private:
    CampaignRun& run;
    Ref<RoguelikeUpgradeUi2D> picker;
};

} // namespace Wexmoral::TwoD
