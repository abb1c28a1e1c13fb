#pragma once

#include "campaign/director/campaign_flow_state.h"
#include "campaign/director/campaign_input_gate.h"

namespace Wexmoral::TwoD {

class CampaignRun;

/// Holds a level frozen until the player starts it. A new level waits; a retry starts at once.
class StartGate {
public:
    static constexpr bool IsHoldTutorialLevelFor(int chapter, int level) { return chapter == 1 && level == 2; }

    explicit StartGate(CampaignRun& owner) : run(owner) {}

    bool IsWaiting() const { return gate.Waiting(); }
    CampaignFlowState WaitingState() const;

    void PrepareLevel(bool levelChanged);
    /// The level is built and in view: on to the clone reveal, the wait, or the fight.
    void CompleteLevelStart();
    void BeginWaitingForStart();
    void ShowStartPrompt();
    /// Once a frame while it waits.
    void UpdateStartInput();
    void CancelTutorialHold();
    /// A transition begins. A retry starts at once when it ends, so a press made while the level is hidden, after a
    /// frame with nothing held, is kept for the retry as a start press would be.
    void BeginTransition();
    /// Once a frame while the transition runs.
    void WatchTransitionInput();
    void Stop();
    /// The next level waits for a start input, as the first of a run does.
    void ResetRunInputIdentity();

private:
    bool IsInputBlocked() const;
    const InputButton* FindStartPress() const;
    bool IsStillHeld() const;
    void UpdateTutorialHold();
    void StartFromInput(const InputButton& control);
    void BeginCombat();
    void CarryOnTransitionPress();

    CampaignRun& run;
    CampaignInputGate2D gate;
    bool campaignRunStarted = false;
    /// Since the transition began, a frame has had nothing held.
    bool transitionInputArmed = false;
};

} // namespace Wexmoral::TwoD
