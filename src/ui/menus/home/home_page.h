#pragma once

#include <optional>

#include "ui/foundation/widgets.h"
#include "ui/menus/home/saving_notice.h"

namespace Wexmoral::UI {

/// The title and the home buttons: their labels, their motion, and where the keyboard's focus lands. Beside them, the
/// notice that settings and progress will not be kept, when they will not.
class HomePage final : public Component {
public:
    static constexpr const char* DisplayName = "Quenbrisk";

    /// Fills the canvas, in the layout of this platform.
    static HomePage& Create(Canvas& canvas);

    Ref<Label> homeTitle;
    Ref<Button> campaignButton;
    /// Hidden and idle unless the build offers the roguelike.
    Ref<Button> roguelikeButton;
    Ref<Button> versus2PButton;
    Ref<Button> settingsButton;
    Ref<Button> quitButton;
    /// The button that last led away from here.
    Ref<Button> homePageReturnSelection;
    Ref<SavingNotice> savingNotice;

    /// Coming back into view plays the return motion.
    void SetVisible(bool visible, bool inputBlocked);
    bool IsInteractable() const { return homePageCanvasGroup->interactable; }
    void PlayEntryIntros() const;

    void RefreshLocalizedLabels();
    /// Whether the multiplayer button looks, and is, usable.
    void ShowMultiplayerUnlocked(bool unlocked) const;

    /// Every frame. The first frame of a held direction gives the page the focus, if it may take it.
    void UpdateHomeNavigationSelection(bool mayTakeFocus);

private:
    /// Those in view, from the top.
    std::vector<Button*> Buttons() const;

    Ref<CanvasGroup> homePageCanvasGroup;
    std::optional<bool> homePageTargetVisible;
    bool homeNavigationWasHeld = false;
};

} // namespace Wexmoral::UI
