#pragma once

#include "ui/menus/selection/selection_page.h"

namespace Wexmoral::UI {

/// The first step of a local match: two, three or four players.
class PlayerCountPage final : public SelectionPage {
public:
    PlayerCountPage(SelectionFrame& owner, std::function<void(int playerCount)> onChosen)
        : SelectionPage(owner), chosen(std::move(onChosen)) {}

private:
    void Build() override;
    void PlayIntro() override;
    Button* PreferredFocus() const override { return buttons[lastChoice]; }

    std::function<void(int)> chosen;
    Ref<Label> modeLabel;
    std::vector<Ref<Button>> buttons;
    int lastChoice = 0; ///< an index of `buttons`
};

} // namespace Wexmoral::UI
