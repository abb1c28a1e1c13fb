#pragma once

#include "engine/base/ref.h"

namespace Wexmoral::UI {
class CampaignLoadoutMenu;
} // namespace Wexmoral::UI

namespace Wexmoral::TwoD {

class CampaignRun;

/// Opens the loadout screen, inside a level or after a chapter's showcase, and acts on how it closes.
class LoadoutFlow {
public:
    explicit LoadoutFlow(CampaignRun& owner) : run(owner) {}

    bool IsOpen() const { return open; }
    /// Whether its button is shown.
    bool IsAvailable() const;

    void OpenInLevel();
    void OpenFromResult();
    void CloseByBackButton();
    /// Shuts an open loadout at once, for a debug jump: the level that follows decides the rest.
    void CloseForDebug();

private:
    bool CanOpenCampaignLoadout() const;
    void Open(bool fromResult);
    void UpdateLoadoutPreview();
    void OnLoadoutClosed(bool changed);

    CampaignRun& run;
    Ref<UI::CampaignLoadoutMenu> menu;
    bool open = false;
};

} // namespace Wexmoral::TwoD
