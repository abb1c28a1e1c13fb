#pragma once

#include <array>
#include <span>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "versus/versus_score_session.h"

namespace Wexmoral {
class Button;
class Canvas;
class CanvasGroup;
class Label;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class StandingsRow;
class VersusStandingsPlayerGraphic2D;

/// The card with the standings of a group of rounds. It decides nothing: it reports which button was chosen.
class VersusStandingsPanel2D final : public Component {
public:
    static constexpr float IntroDuration = 0.7f;
    static constexpr int MaximumPlayers = 4;

    /// It builds its overlay under that canvas.
    explicit VersusStandingsPanel2D(Canvas& canvas);

    // Between them, raised at most once for each showing.
    Signal<> continueRequested;
    Signal<> returnToMenuRequested;

    bool IsVisible() const;
    bool IsAnimating() const { return state == State::Entering || state == State::Leaving; }
    bool InputEnabled() const { return state == State::AwaitingChoice; }

    /// Starts over from any state, with the input off.
    void Show(VersusScoreSummary2D scoreSummary);
    void Hide(Tween::Callback onComplete = {});
    void HideImmediate();

    /// Refused during the entrance and after a choice. Enabling it gives Continue the focus.
    void SetInputEnabled(bool allowed);
    /// Chooses the main menu if that has the focus, and otherwise to continue.
    void SubmitFocused();
    void RequestContinue() { Choose(continueRequested); }
    void RequestReturnToMenu() { Choose(returnToMenuRequested); }

private:
    enum class State { Hidden, Entering, Shown, AwaitingChoice, Chosen, Leaving };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { HideImmediate(); }
    void OnDestroy() override;

    void BuildOverlay();
    void BuildCard();
    std::span<const Ref<StandingsRow>> ShownRows() const;
    void RefreshLanguage();
    void RefreshLayout();
    void ArrangeHeader(float width, bool narrow);
    void ArrangeButtons(float width, float top, bool narrow);

    void PlayEntrance();
    void CancelMotion();
    void SetState(State value);
    void Choose(const Signal<>& request);

    Ref<Canvas> sourceCanvas;
    Ref<CanvasGroup> overlay;
    Ref<UiRect> safeArea, fit, card;
    Ref<Label> title, rounds, noWinner;
    Ref<VersusStandingsPlayerGraphic2D> emblem;
    std::array<Ref<StandingsRow>, MaximumPlayers> rows;
    Ref<Button> continueButton, menuButton;

    VersusScoreSummary2D summary;
    State state = State::Hidden;
    double celebrationStarted = 0;
};

} // namespace Wexmoral::TwoD
