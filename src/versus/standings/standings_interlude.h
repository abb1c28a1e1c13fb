#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "versus/versus_score_session.h"

namespace Wexmoral {
class Canvas;
}

namespace Wexmoral::TwoD {

class StandingsControls;
class VersusRoster;
class VersusScoreHud;
class VersusStandingsPanel2D;

/// The break after a group of rounds: it stops the game, shows the standings and waits for the players' choice. Fire
/// controls confirm that choice, so it takes none until everyone has let go of theirs.
class StandingsInterlude final : public Referable {
public:
    /// The panel will be a component of `hostObject`. Without a canvas there is no panel, and each group closes as
    /// soon as it is due; without a HUD nothing shows the progress.
    StandingsInterlude(SceneObject& hostObject, Canvas* hudCanvas, VersusScoreSession2D& scoreSession,
                       VersusRoster& fighters, VersusScoreHud* scoreHud);

    /// Ends with the group closed and the game running. The session's summary must be due.
    Routine Run();
    /// Puts the panel away and lets the game run, after `Run` has been stopped. The group stays as it is.
    void Cancel();

    bool IsVisible() const;
    bool IsInputReady() const;
    bool PlayersChoseToLeave() const { return choice == StandingsChoice::MainMenu; }
    const VersusScoreSummary2D* Snapshot() const { return snapshot ? &*snapshot : nullptr; }

private:
    enum class StandingsChoice { None, Continue, MainMenu };

    void EnsurePanel();
    void AcceptStandingsChoice(StandingsChoice value);
    void Show();
    void PollInput(const StandingsControls& controls, bool mayArm);

    Ref<SceneObject> host;
    Ref<Canvas> canvas;
    VersusScoreSession2D& session;
    VersusRoster& roster;
    Ref<VersusScoreHud> hud;

    Ref<VersusStandingsPanel2D> panel;
    std::optional<VersusScoreSummary2D> snapshot;
    StandingsChoice choice = StandingsChoice::None;
};

} // namespace Wexmoral::TwoD
