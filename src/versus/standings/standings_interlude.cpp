/*
 * Holds the match between two groups of rounds until one choice is made. Run pauses the game,
 * polls the input each frame, and after a choice waits for the controls to be released before it
 * completes the summary and clears up through Cancel. The panel's callbacks only record the
 * choice, and Run acts on it.
 */
#include "versus/standings/standings_interlude.h"

#include "core/appearance/local_player_appearance.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "versus/standings/standings_controls.h"
#include "versus/standings/versus_standings_panel.h"
#include "versus/versus_roster.h"
#include "versus/versus_score_hud.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ArmDelay = 0.9f; ///< unscaled seconds

} // namespace

StandingsInterlude::StandingsInterlude(SceneObject& hostObject, Canvas* hudCanvas, VersusScoreSession2D& scoreSession,
                                       VersusRoster& fighters, VersusScoreHud* scoreHud)
    : host(hostObject), canvas(hudCanvas), session(scoreSession), roster(fighters), hud(scoreHud) {}

bool StandingsInterlude::IsVisible() const {
    return panel && panel->IsVisible();
}

bool StandingsInterlude::IsInputReady() const {
    return panel && panel->InputEnabled();
}

Routine StandingsInterlude::Run() {
    // Gathered before Show makes the fighters unready, because a fallback fire control is listed
    // only while its action is enabled.
    const StandingsControls controls(roster);
    Show();
    const double shownAt = Time::UnscaledNow();
    while (choice == StandingsChoice::None && IsVisible()) {
        PollInput(controls, Time::UnscaledSince(shownAt) >= ArmDelay);
        co_await NextFrame();
    }
    // The press that made the choice may be a fire control, so the panel stays until it is
    // released. The second wait also covers a press made while the panel hides.
    if (IsVisible()) {
        while (controls.AnyHeld()) co_await NextFrame();
        if (panel) panel->Hide();
        while (IsVisible() || controls.AnyHeld()) co_await NextFrame();
    }
    session.CompleteSummary();
    // Cancel leaves the choice alone, so PlayersChoseToLeave still answers after Run has ended.
    Cancel();
    if (hud) hud->SetProgressVisible(true);
}

void StandingsInterlude::Cancel() {
    snapshot.reset();
    if (panel) panel->HideImmediate();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::VersusStandings, false);
}

void StandingsInterlude::EnsurePanel() {
    if (panel || !canvas) return;
    panel = host->Add<VersusStandingsPanel2D>(*canvas);
    panel->continueRequested.Connect(*this, [this] { AcceptStandingsChoice(StandingsChoice::Continue); });
    panel->returnToMenuRequested.Connect(*this, [this] { AcceptStandingsChoice(StandingsChoice::MainMenu); });
}

/// The panel takes one choice a showing, and only once it is ready for one; the first word stands here too.
void StandingsInterlude::AcceptStandingsChoice(StandingsChoice value) {
    if (choice == StandingsChoice::None) choice = value;
}

void StandingsInterlude::Show() {
    EnsurePanel();
    snapshot = session.CreateSummary(Core::LocalPlayerAppearance::ColorSnapshot());
    choice = StandingsChoice::None;
    SlowMotion2D::ResetToNormal();
    roster.SetAllReady(false);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::VersusStandings, true);
    if (panel) panel->Show(*snapshot);
    if (hud) hud->SetProgressVisible(false);
}

// Called only while the panel is visible, so panel is not null. Losing focus disarms the input,
// and it arms again only once nothing is held, so the press that brings the window back does not
// submit. Arming and submitting fall in different frames.
void StandingsInterlude::PollInput(const StandingsControls& controls, bool mayArm) {
    if (!Application::HasFocus()) {
        panel->SetInputEnabled(false);
    } else if (!panel->InputEnabled()) {
        panel->SetInputEnabled(mayArm && !controls.AnyHeld());
    } else if (controls.SubmitPressed()) {
        panel->SubmitFocused();
    }
}

} // namespace Wexmoral::TwoD
