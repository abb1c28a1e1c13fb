#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace Wexmoral {
class Button;
class Label;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class CampaignResultPresentation2D;
class CampaignRun;
class CampaignRuntimeUi2D;

/// Builds the in-arena canvas, joins its buttons to the run, and keeps the HUD and the one-line prompt current.
class CampaignScreens {
public:
    explicit CampaignScreens(CampaignRun& owner);
    ~CampaignScreens();

    void Build();
    CampaignRuntimeUi2D& Ui() const;

    /// A member of one of the run's collaborators as a callback, which does nothing once the director is gone.
    template <class Collaborator, class... Args>
    std::function<void(Args...)> Callback(Collaborator& target, void (Collaborator::*action)(Args...)) const {
        return [alive = Director(), &target, action](Args... arguments) {
            if (alive) (target.*action)(arguments...);
        };
    }

    /// Nothing but the HUD.
    void ResetForLevel();
    /// The pause card and the result card, at once.
    void HideCards();
    void SetTopActionButtonsVisible(bool visible);
    void SetLoadoutButtonVisible(bool visible);
    void UpdateHud();

    void ShowStartPrompt(bool holdTutorial);
    /// With `exiting`, only the text changes.
    void ShowResultPrompt(bool failure, bool animate, bool exiting);
    void ShowTournamentRetryHint();
    /// Shrinks it away.
    void DismissPrompt();
    void HidePrompt();

private:
    Ref<Component> Director() const;
    void CreateLoadoutButton();
    void RefreshExternalUiLabels();

    CampaignRun& run;
    Ref<CampaignRuntimeUi2D> ui;
    Ref<Button> loadoutButton;
    std::unique_ptr<CampaignResultPresentation2D> prompt;
};

} // namespace Wexmoral::TwoD
