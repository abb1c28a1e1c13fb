/*
 * Decides how a built level gets from standing still to being fought. CompleteLevelStart picks the
 * next stage: an upgrade, a clone reveal, a wait or combat at once. BeginWaitingForStart freezes
 * the level, UpdateStartInput then looks for a press or follows a tutorial hold, and both end in
 * StartFromInput, which releases the level through BeginCombat. Around a transition,
 * BeginTransition must come first and WatchTransitionInput run in its frames, because
 * CompleteLevelStart uses up the flag they leave behind.
 */
#include "campaign/director/start_gate.h"

#include "arena/mobile/mobile_touch_controls.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/solo_input.h"
#include "combat/fighter/gun_player.h"
#include "core/session/game_config.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "feel/effects/battle_feedback.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/runtime_ui_platform.h"

namespace Wexmoral::TwoD {

using UI::RuntimeUiPlatform::UsesTouchUi;

CampaignFlowState StartGate::WaitingState() const {
    return gate.TutorialPending() ? CampaignFlowState::TutorialHold : CampaignFlowState::WaitingForStart;
}

void StartGate::PrepareLevel(bool levelChanged) {
    // The first argument is true before the run's first start, on a changed level, and while the
    // gate still waits. Without the last, retrying a level that was never started would lose its
    // wait.
    gate.PrepareLevel(!campaignRunStarted || levelChanged || gate.Waiting(),
                      IsHoldTutorialLevelFor(run.Chapter(), run.loader.CurrentLevel()), levelChanged);
}

void StartGate::CompleteLevelStart() {
    // Returns before the armed flag is taken, so a call that comes too early does not use it up.
    if (run.transition.InProgress() || run.IsLeaving() || run.clones.IsRevealing()) return;
    // Read and cleared on every path from here, so a later call after an upgrade or a reveal finds
    // false unless a transition has armed it again.
    const bool pressMayCarryOn = std::exchange(transitionInputArmed, false);
    if (run.roguelike.IsUpgradeDue()) return run.roguelike.BeginRoguelikeUpgrade();
    run.clones.RefreshCloneLoadouts();
    if (run.clones.NeedsCloneReveal(run.loader.Record())) return run.clones.BeginReveal();
    if (gate.RequiresStart() || gate.TutorialPending()) return BeginWaitingForStart();
    if (!run.SetFlowState(CampaignFlowState::Playing)) return;
    BeginCombat();
    if (pressMayCarryOn) CarryOnTransitionPress();
}

void StartGate::BeginWaitingForStart() {
    if (run.IsLeaving() || !run.SetFlowState(WaitingState())) return;
    // The gate gets the next frame's number and whether anything is held now. UpdateStartInput
    // asks it through CanAccept and PollArming before it looks at a press.
    gate.BeginWaiting(Time::Frame() + 1, SoloInput::AnyHeld());

    SlowMotion2D::ResetToNormal();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, true);
    run.actors.SetCampaignLevelReady(false);
    run.screens.SetTopActionButtonsVisible(true);
    UiEvents::Select(nullptr);
    ShowStartPrompt();
}

void StartGate::ShowStartPrompt() {
    run.screens.ShowStartPrompt(gate.TutorialActive());
}

void StartGate::UpdateStartInput() {
    // A block also drops a tutorial hold in progress, with its aim preview. Arming is polled only
    // in unblocked frames, and a running hold is followed before a new press is sought.
    if (IsInputBlocked()) return CancelTutorialHold();
    if (!gate.PollArming(SoloInput::AnyHeld())) return;
    if (gate.HeldControl()) return UpdateTutorialHold();
    if (const InputButton* press = FindStartPress()) StartFromInput(*press);
}

bool StartGate::IsInputBlocked() const {
    if (!gate.CanAccept(Time::Frame()) || run.EntryFade() || run.transition.InProgress() || run.loadout.IsOpen()) {
        return true;
    }
    return !UsesTouchUi() && (SoloInput::IsDesktopInputTaken() || Input::Pressed(Key::Escape));
}

const InputButton* StartGate::FindStartPress() const {
    if (!UsesTouchUi()) return SoloInput::HasSystemShortcutModifier() ? nullptr : run.fire.Action().PressedControl();
    // The first finger that went down in this frame outside the UI wins. One over a button is
    // passed over without ending the search.
    for (const Touch& touch : Input::Fingers().touches) {
        if (touch.press->pressed && !SoloInput::IsStartInputOverUi(touch.position)) return touch.press;
    }
    return nullptr;
}

bool StartGate::IsStillHeld() const {
    // There must be a held control, which UpdateStartInput has checked before it comes here.
    const InputButton& control = *gate.HeldControl();
    // A hold whose device goes away has been let go.
    if (!control.device->connected) return false;
    if (UsesTouchUi()) {
        const Touch* touch = SoloInput::FindParentTouch(control);
        // The id is compared too, so another finger on the same control does not carry on the
        // hold.
        return touch && touch->press->held && touch->id == gate.HeldTouchId() &&
               !SoloInput::IsStartInputOverUi(touch->position);
    }
    const InputAction& fire = run.fire.Action();
    return fire.Held() && !fire.Released() && !SoloInput::HasSystemShortcutModifier();
}

void StartGate::UpdateTutorialHold() {
    GunPlayer2D* player = run.actors.Player();
    if (!player) return;
    const double now = Time::UnscaledNow();
    const bool held = IsStillHeld();
    // The preview moves on before the gate is asked, since the gate is told whether the aim line
    // shows.
    if (held) player->UpdateTutorialAimPreview(now);

    if (const InputButton* control = gate.TryCompleteTutorialHold(held, player->TutorialAimLineVisible(), now)) {
        player->CommitTutorialAimPreviewToCharge(now);
        StartFromInput(*control);
    } else if (!held) {
        player->CancelTutorialAimPreview();
    }
}

void StartGate::StartFromInput(const InputButton& control) {
    GunPlayer2D* player = run.actors.Player();
    if (!gate.Waiting() || !player) return;
    const Touch* touch = SoloInput::FindParentTouch(control);
    const CampaignFlowState state = run.FlowState();
    // During the tutorial a press only begins a hold. The level starts when UpdateTutorialHold
    // comes back here with the completed control, and that works only if the tutorial no longer
    // counts as active by then.
    if (gate.TutorialActive()) {
        const double now = Time::UnscaledNow();
        if (state == CampaignFlowState::TutorialHold && gate.BeginTutorialHold(control, touch ? touch->id : 0, now)) {
            player->BeginTutorialAimPreview(now);
        }
        return;
    }

    if (state != CampaignFlowState::WaitingForStart && state != CampaignFlowState::TutorialHold) return;

    // A touch has to claim player 0 before anything else changes. If that is refused the level
    // goes on waiting, and a later press can try again.
    if (touch && !Core::GameConfig::TryAssignLocalPlayerInput(0, Core::LocalPlayerInputSource::Touchscreen,
                                                              control.device->id, control.Path())) {
        return;
    }
    if (!run.SetFlowState(CampaignFlowState::Playing)) return;
    gate.StopWaiting();
    campaignRunStarted = true;
    run.screens.HidePrompt();
    BeginCombat();

    // The press that started the level is handed on to the controls, so the player need not let go
    // and press again.
    if (touch) {
        MobileTouchControls2D::AdoptSoloStartTouch(touch->id, touch->position);
    } else {
        run.fire.AdoptStartPress(*player);
    }
    CancelTutorialHold();
}

void StartGate::BeginCombat() {
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, false);
    run.actors.SetCampaignLevelReady(true);
    BattleFeedback2D::Clear();
    run.screens.SetTopActionButtonsVisible(true);
}

/// The level starts at once: a press made behind the curtain goes on as a start press does, and a press in the level's
/// first frame counts.
void StartGate::CarryOnTransitionPress() {
    GunPlayer2D* player = run.actors.Player();
    if (!player) return;
    if (!UsesTouchUi()) return run.fire.AdoptHeldPress(*player);
    // Only the first held finger outside the UI is adopted; the return ends the search.
    for (const Touch& touch : Input::Fingers().touches) {
        if (touch.press->held && !SoloInput::IsStartInputOverUi(touch.position)) {
            return MobileTouchControls2D::AdoptSoloStartTouch(touch.id, touch.position);
        }
    }
}

void StartGate::CancelTutorialHold() {
    gate.CancelHeldInput();
    if (GunPlayer2D* player = run.actors.Player()) player->CancelTutorialAimPreview();
}

void StartGate::ResetRunInputIdentity() {
    campaignRunStarted = false;
    gate.StopWaiting();
    run.fire.Cancel(run.actors.Player());
}

void StartGate::BeginTransition() {
    transitionInputArmed = false;
}

void StartGate::WatchTransitionInput() {
    // Once true it stays true until the next transition. A button held from before the transition
    // and never let go leaves it false, while one released for a frame and pressed again is
    // carried into the level.
    transitionInputArmed = transitionInputArmed || !SoloInput::AnyHeld();
}

void StartGate::Stop() {
    transitionInputArmed = false;
    gate.StopWaiting();
    // Lifts the pause without BeginCombat, so the actors are not marked ready.
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, false);
}

} // namespace Wexmoral::TwoD
