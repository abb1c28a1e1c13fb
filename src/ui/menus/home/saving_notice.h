#pragma once

#include <string_view>

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// A quiet line at the edge of the home page while settings and progress will not be kept, which says why, or else
/// once that the saved progress could not be read. It lies clear of everything else there, and is not made at all
/// while there is nothing to say.
class SavingNotice final : public Component {
public:
    static constexpr std::string_view SecondCopyKey = "menu.notSavingSecondCopy";
    static constexpr std::string_view NotSavingKey = "menu.notSaving";
    /// Takes where the damaged file is kept.
    static constexpr std::string_view UnreadableKey = "menu.savedProgressUnreadable";
    /// The file holds the last save, but the disk could not confirm it.
    static constexpr std::string_view MayNotBeKeptKey = "menu.notSavingMayNotBeKept";

    /// The text for the preferences store as it is now, or nothing while it keeps what is stored and there is no
    /// damaged file to tell of.
    std::string_view KeyForStore() const;

    /// On the home page's canvas, whose group shows and hides it with the page.
    static SavingNotice& Create(Canvas& canvas);

    /// Every frame: whether the home page is in view with nothing over it. Once the player has seen the damaged file
    /// told of there, it is told of no more after this visit to the main menu.
    void SetInFront(bool inFront);

private:
    void OnUpdate() override;

    /// Follows the store, which may stop keeping what is stored when a write fails.
    void Refresh();
    void Build();
    void ApplyLayout();
    /// The shown key's text in the current language, in the room the line has.
    void ShowText();

    std::string damagedFileKeptAs; ///< as the store told it when this was made
    std::string_view shownKey;
    Ref<UiRect> safeArea;
    Ref<Label> line;
};

} // namespace Wexmoral::UI
