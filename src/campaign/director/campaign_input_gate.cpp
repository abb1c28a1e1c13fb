/*
 * Decides when input may start a level. `PrepareLevel` sets what the level needs, `BeginWaiting`
 * opens the wait, and arming and the tutorial hold are then polled until `StopWaiting` closes it.
 * Cancelling clears the hold and the arming together, so `PollArming` must see a frame with
 * nothing held before it returns true again.
 */
#include "campaign/director/campaign_input_gate.h"

#include <utility>

namespace Wexmoral::TwoD {

void CampaignInputGate2D::PrepareLevel(bool needsStart, bool isTutorial, bool levelChanged) {
    // Has to come first, because it also clears `requiresStart`.
    StopWaiting();
    requiresStart = needsStart;
    tutorialEnabled = isTutorial;
    if (!isTutorial || levelChanged) tutorialCompleted = !isTutorial;
}

void CampaignInputGate2D::BeginWaiting(std::int64_t firstFrame, bool anyInputHeld) {
    hold = {};
    acceptFrame = firstFrame;
    waiting = initialInputCheckPending = true;
    armed = !anyInputHeld;
}

bool CampaignInputGate2D::PollArming(bool anyInputHeld) {
    if (std::exchange(initialInputCheckPending, false) && anyInputHeld) CancelHeldInput();
    if (armed) return true;
    armed = !anyInputHeld;
    return false;
}

bool CampaignInputGate2D::BeginTutorialHold(const InputButton& control, int touchId, double realtime) {
    if (!TutorialActive() || hold.control) return false;
    hold = {&control, touchId, realtime};
    return true;
}

const InputButton* CampaignInputGate2D::TryCompleteTutorialHold(bool held, bool aimLineVisible, double realtime) {
    if (!hold.control) return nullptr;
    if (!held) CancelHeldInput();
    // A hidden aim line does not restart the clock: a hold begun at 10.0 whose line first shows at
    // 10.7 completes at once.
    if (!held || !aimLineVisible || realtime - hold.startedAt < TutorialHoldDuration) return nullptr;
    tutorialCompleted = true;
    return hold.control;
}

void CampaignInputGate2D::CancelHeldInput() {
    hold = {};
    armed = false;
}

void CampaignInputGate2D::StopWaiting() {
    CancelHeldInput();
    waiting = requiresStart = initialInputCheckPending = false;
    acceptFrame = 0;
}

} // namespace Wexmoral::TwoD
