/*
 * Checks the campaign's small rule classes directly, without a scene or a director: the flow's
 * allowed transitions, the gate that decides when a press counts, the keys that fire, and the
 * easing of the slide. Times and button states are passed in as plain arguments, so each case is
 * exact and needs no frames to run.
 */
#include <gtest/gtest.h>

#include "arena/maps/slide_easing.h"
#include "campaign/director/campaign_flow_state.h"
#include "campaign/director/campaign_input_gate.h"
#include "campaign/director/solo_input.h"

namespace Wexmoral::TwoD {
namespace {

using enum CampaignFlowState;

TEST(CampaignFlow, RefusesWhatDoesNotFollowAndCountsOnlyRealChanges) {
    CampaignFlowStateController2D flow;
    // The entry is accepted, but the revision stays at 0, so it does not count as a change.
    EXPECT_TRUE(flow.TryEnter(Loading));
    EXPECT_EQ(flow.Revision(), 0);

    // The steps form one path, so their order matters: a refused step leaves the state where it
    // was for the next. Result is refused from Loading, WaitingForStart and Transitioning and
    // accepted from Playing. Six steps are allowed, which gives the final revision of 6.
    const std::pair<CampaignFlowState, bool> steps[] = {
        {Result, false},  {WaitingForStart, true}, {Result, false},       {Playing, true}, {TutorialHold, false},
        {Upgrade, false}, {Result, true},          {Transitioning, true}, {Paused, false}, {Result, false},
        {Leaving, true},  {Playing, false},        {Loading, true}};
    for (const auto& [next, allowed] : steps) {
        const CampaignFlowState before = flow.Current();
        EXPECT_EQ(flow.TryEnter(next), allowed) << NameOf(before) << " -> " << NameOf(next);
        EXPECT_EQ(flow.Current(), allowed ? next : before);
    }
    EXPECT_EQ(flow.Revision(), 6);
}

TEST(CampaignInputGate, APressCountsOnlyAfterAFrameWithNothingHeld) {
    CampaignInputGate2D gate;
    gate.BeginWaiting(5, false);
    EXPECT_FALSE(gate.CanAccept(4));
    EXPECT_FALSE(gate.PollArming(true)) << "a press in the first frame";
    EXPECT_FALSE(gate.PollArming(true));
    EXPECT_FALSE(gate.PollArming(false)) << "the frame that arms";
    EXPECT_TRUE(gate.PollArming(true));
}

TEST(CampaignInputGate, TheHoldNeedsItsTimeAndTheAimLineAndLastsForRetries) {
    const InputButton key{};
    CampaignInputGate2D gate;
    gate.PrepareLevel(true, true, true);
    gate.BeginWaiting(0, false);

    ASSERT_TRUE(gate.BeginTutorialHold(key, 0, 10));
    // The hold began at 10, so 10.59 is too soon. At 10.7 the time would do, but the key is no
    // longer held, and the gate loses its arming.
    EXPECT_FALSE(gate.TryCompleteTutorialHold(true, true, 10.59));
    EXPECT_FALSE(gate.TryCompleteTutorialHold(false, true, 10.7));
    EXPECT_FALSE(gate.Armed());

    ASSERT_TRUE(gate.BeginTutorialHold(key, 0, 20));
    // A full second is long enough, yet without the aim line the hold is not complete. Once both
    // are there, the gate hands back the very button that began it.
    EXPECT_FALSE(gate.TryCompleteTutorialHold(true, false, 21));
    EXPECT_EQ(gate.TryCompleteTutorialHold(true, true, 21), &key);

    gate.PrepareLevel(false, true, false);
    EXPECT_FALSE(gate.TutorialPending());
    gate.PrepareLevel(true, true, true);
    EXPECT_TRUE(gate.TutorialPending());
}

TEST(SoloInput, ModifiersLocksAndFunctionKeysNeverFire) {
    using enum Key;
    for (const Key key : {A, Digit0, Enter, Backspace, Space, Slash, Insert, UpArrow, NumpadDivide, IsoBackslash}) {
        EXPECT_TRUE(SoloInput::IsSoloFireKey(key)) << static_cast<int>(key);
    }
    for (const Key key : {Escape, CapsLock, F1, F12, Pause, NumLock, ContextMenu, LeftCtrl, RightShift}) {
        EXPECT_FALSE(SoloInput::IsSoloFireKey(key)) << static_cast<int>(key);
    }
}

TEST(SlideEasing, ClampsItsProgressAndItsPower) {
    EXPECT_EQ(EaseInOutPower(-1, 3.2f), 0);
    EXPECT_EQ(EaseInOutPower(2, 3.2f), 1);
    // The expected values fit a curve of two mirrored halves. At 0.25 it is 0.5 * 0.5^3.2 =
    // 0.0544. At 0.75 with power 0 it is 1 - 0.5 * 0.5^1.01 = 0.7517, so the power is raised to
    // about 1.01; a plain 1 would give 0.75 and fail the tolerance.
    EXPECT_NEAR(EaseInOutPower(0.25f, 3.2f), 0.0544f, 1e-4f);
    EXPECT_NEAR(EaseInOutPower(0.75f, 0), 0.7517f, 1e-4f);
}

} // namespace
} // namespace Wexmoral::TwoD
