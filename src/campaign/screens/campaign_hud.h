#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {

/// The level's lines in the top-left corner, the objective, and the buttons in the top-right corner. It sits on the
/// rect that follows the safe area.
class CampaignHud final : public UiElement {
public:
    struct Lines {
        int level = 1;
        int levelCount = 1;
        std::string mapName;
        std::string objective;
        std::string runStatus; ///< shows only in a roguelike run
    };

    explicit CampaignHud(std::function<void()> pauseAction) : pause(std::move(pauseAction)) {}

    void SetLines(Lines value);
    void SetLoadoutButton(Button& button) { loadoutButton = button; }
    void RefreshText(bool roguelike);
    void ApplyLayout(bool portrait);
    void RefreshTopControls();

    bool Visible() const { return plate->Object().ActiveSelf(); }
    void SetVisible(bool visible, bool animate);
    void SetPauseButtonVisible(bool visible);
    void SetPauseButtonInteractable(bool value) { pauseButton->interactable = value; }

private:
    void OnAttach() override;
    void PlaceObjective();
    void PlaceRunStatus();

    std::function<void()> pause;
    Lines lines;
    bool portraitLayout = false;

    Ref<UiRect> plate;
    Ref<Label> levelText;
    Ref<Label> mapText;
    Ref<Label> runText;
    Ref<Label> objectiveText;
    Ref<Button> pauseButton;
    Ref<Button> loadoutButton;
};

/// "LEVEL 3", or the stage of a roguelike run.
std::string LevelCaption(int level, bool roguelike);

} // namespace Wexmoral::TwoD
