#pragma once

#include "ui/menus/selection/selection_frame.h"

namespace Wexmoral::UI {

class CampaignLoadoutMenu;
struct CampaignSelectionCatalog;
class PlayerFaceMenu;

/// Opens the loadout screen and the face chooser over the level page, which takes no input meanwhile.
class CampaignCustomization final : public Referable {
public:
    CampaignCustomization(SelectionFrame& owner, const CampaignSelectionCatalog& gunSprites)
        : frame(owner), catalog(gunSprites) {}

    void OpenLoadout();
    void OpenFaces();
    bool IsOpen() const { return shown != Shown::Nothing; }

    /// Escape. The face chooser reads that key itself.
    void HandleBack();
    /// Raises neither signal.
    void Dismiss();
    /// Notices a face chooser that went without a word.
    void Update();

    Signal<> loadoutClosed, facesClosed;

private:
    enum class Shown { Nothing, Loadout, Faces };

    void SetShown(Shown value);
    void Return(const Signal<>& closed);

    Ref<SelectionFrame> frame;
    const CampaignSelectionCatalog& catalog;
    Ref<CampaignLoadoutMenu> loadoutMenu;
    Ref<PlayerFaceMenu> faceMenu;
    Shown shown = Shown::Nothing;
};

} // namespace Wexmoral::UI
