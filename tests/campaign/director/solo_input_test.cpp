/*
 * Plays the campaign with simulated keys, touches and mouse, and counts the player's shots to see
 * which presses start a level, charge a shot or do nothing. The fixture's counter listens to the
 * shot event of all guns, and PlaySafely brings a level into play with nobody able to die. The
 * derived fixtures add the tutorial's hold and the retry, on both layouts. Much depends on the
 * exact frame of a press or release, so input is at times posted directly, without running a
 * frame.
 */
#include "combat/attachments/powerup_inventory.h"
#include "director_test.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_rect.h"

namespace Wexmoral::TwoD {
namespace {

class SoloPlayTest : public DirectorTest {
protected:
    int shots = 0;
    Connection counting;

    void CountShots() {
        // The event reports any gun's shot, and the comparison adds 1 for the player's and 0 for
        // the others. Player() is asked at each shot, so the count goes on after a retry has built
        // a new player.
        counting = GunPlayer2D::AnyPlayerShotFired.Connect([this](GunPlayer2D& gun) { shots += &gun == &Player(); });
    }
    /// The enemies keep out of it.
    void PlaySafely(int chapter, int level) {
        Play(chapter, level);
        Player().Health().SetInvincible(true);
        for (GunPlayer2D* enemy : Enemies()) enemy->Health().SetInvincible(true);
        RunSeconds(1.5);
        // Counting begins last, after the press that started the level has fired its own shot, so
        // the tests begin at 0.
        CountShots();
    }
};

TEST_F(SoloPlayTest, WhatWasHeldOnArrivalDoesNotStartAndTheStartPressFires) {
    Select(1, 1);
    // Fire goes down before the arena exists and stays down, so the gate sees a held button from
    // its first frame and must not take it for a start.
    SetFire(true);
    EnterArena();
    CountShots();
    RunSeconds(1);
    EXPECT_EQ(Director().FlowState(), State::WaitingForStart);
    EXPECT_EQ(Time::Scale(), 0);
    SetFire(false);
    Tap(Key::F1);
    EXPECT_EQ(Director().FlowState(), State::WaitingForStart);

    SetFire(true);
    EXPECT_EQ(Director().FlowState(), State::Playing);
    RunFrames(5);
    SetFire(false);
    RunFrames();
    // The press that starts the level is also the first shot: one press, one shot, and none from
    // the hold before it.
    EXPECT_EQ(shots, 1);
}

TEST_F(SoloPlayTest, ATapShorterThanAFrameInTheGatesFirstFrameDoesNotStart) {
    Open(1, 1);
    ASSERT_TRUE(RunUntil([] { return Director().AwaitingStartInput(); }));
    // Pausing and continuing makes the wait begin anew, which gives the gate a fresh first frame
    // to test.
    Press("PauseButton");
    ASSERT_EQ(Director().FlowState(), State::Paused);
    Press("Continue");
    ASSERT_EQ(Director().FlowState(), State::WaitingForStart);

    // Down and up within the frame after the wait resumed.
    Input::Get().PostButton(Input::Keys().id, static_cast<int>(Key::J), true);
    SetFire(false);
    RunFrames();
    EXPECT_EQ(Director().FlowState(), State::WaitingForStart);
    SetFire(true);
    EXPECT_EQ(Director().FlowState(), State::Playing);
}

class TutorialTest : public SoloPlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialTest, AShortHoldIsRefusedAndALongOneBecomesTheFirstCharge) {
    if (GetParam()) UsePhone();
    Open(1, 2);
    CountShots();
    RunFrames(2);
    SetFire(true);
    // Half a second is too short to complete the hold, so letting go leaves the flow in
    // TutorialHold with the aim preview gone. The 0.7 seconds further down are enough.
    RunSeconds(0.5);
    SetFire(false);
    RunSeconds(0.5);
    EXPECT_EQ(Director().FlowState(), State::TutorialHold);
    EXPECT_FALSE(Player().TutorialAimPreviewActive());

    SetFire(true);
    RunSeconds(0.7);
    ASSERT_EQ(Director().FlowState(), State::Playing);
    // Play has barely begun, so a charge this high has to come from the tutorial's hold. No shot
    // leaves until the button is let go.
    EXPECT_GT(Player().DebugCharge01(), 0.4f);
    EXPECT_EQ(shots, 0);
    SetFire(false);
    RunFrames();
    EXPECT_EQ(shots, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialTest, ::testing::Bool());

/// A retry starts at once, without waiting for a press, and the ring of chapter three's tenth level fires as it does.
class RetryTest : public SoloPlayTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) UsePhone();
    }

    /// Loses the level, and answers the result: the retry fades in.
    void LoseAndRetry() {
        // Returns while the retry is still fading in, so that the caller can press during the
        // fade. A failed ASSERT leaves just this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        Defeat(Player());
        ASSERT_NO_FATAL_FAILURE(Continue());
        ASSERT_TRUE(Reaches(State::Transitioning));
    }

    /// Holds on, unharmed, for a while after the retry has started, and lets go. What the press had charged.
    float LetGoInTheRetry() {
        // An ASSERT needs a function that returns void, so this one, which returns the charge,
        // uses EXPECT.
        EXPECT_TRUE(Reaches(State::Playing));
        Player().Health().SetInvincible(true);
        RunSeconds(0.3);
        // Read before the release, which fires the shot and spends the charge.
        const float charge = Player().DebugCharge01();
        SetFire(false);
        RunFrames();
        return charge;
    }
};

TEST_P(RetryTest, APressMadeWhileItFadesInChargesTheFirstShotAsAStartPressDoes) {
    Play(3, 10);
    CountShots();
    ASSERT_NO_FATAL_FAILURE(LoseAndRetry());
    RunFrames(2);
    SetFire(true);
    EXPECT_GT(LetGoInTheRetry(), 0);
    EXPECT_EQ(shots, 1);

    // So does one made in the retry's first frame.
    ASSERT_NO_FATAL_FAILURE(LoseAndRetry());
    ASSERT_TRUE(Reaches(State::Playing));
    SetFire(true);
    RunFrames(2);
    SetFire(false);
    RunFrames();
    // The counter was not reset, so this is the first retry's shot plus one.
    EXPECT_EQ(shots, 2);
}

TEST_P(RetryTest, WhatIsHeldFromBeforeTheRestartDoesNotFire) {
    PlaySafely(3, 10);
    SetFire(true);
    Press("PauseButton");
    Press("Restart");
    ASSERT_TRUE(Reaches(State::Transitioning));
    // The button is still down from before the pause, yet it has built no charge in the retry, and
    // letting go fires nothing.
    EXPECT_EQ(LetGoInTheRetry(), 0);
    EXPECT_EQ(shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RetryTest, ::testing::Bool());

TEST_F(SoloPlayTest, FireDoesNotLeakOutOfMenusOrShortcuts) {
    PlaySafely(1, 1);
    SetKey(Key::LeftCtrl, true);
    Tap(Key::C);
    SetKey(Key::LeftCtrl, false);

    // The press begins in play, is held through the pause and let go after it. The pause has to
    // discard it, or the release would fire.
    SetFire(true);
    Tap(Key::Escape);
    ASSERT_EQ(Director().FlowState(), State::Paused);
    RunSeconds(0.5);
    Tap(Key::Escape);
    ASSERT_EQ(Director().FlowState(), State::Playing);
    RunSeconds(0.5);
    SetFire(false);
    RunFrames(2);
    EXPECT_EQ(shots, 0);

    // Down and up within one frame.
    Input::Get().PostButton(Input::Keys().id, static_cast<int>(Key::J), true);
    SetFire(false);
    RunFrames();
    EXPECT_EQ(shots, 1);
}

TEST_F(SoloPlayTest, TheMouseWorksTheButtonsWithoutFiring) {
    PlaySafely(1, 3);
    // Posts the button without running a frame, whereas pointAt runs one, so the pointer is
    // already over its target when the button goes down.
    const auto setMouse = [](bool down) {
        Input::Get().PostButton(Input::Pointer().id, static_cast<int>(MouseButton::Left), down);
    };
    const auto pointAt = [&](std::string_view name) {
        Input::Get().PostMousePosition(Ref(World::Find(name))->Get<UiRect>()->ScreenRect().Center());
        RunFrames();
    };

    // Held over a button, the left button charges nothing; let go there, it is the button's.
    pointAt("PauseButton");
    setMouse(true);
    RunSeconds(0.5);
    EXPECT_EQ(Player().DebugCharge01(), 0);
    setMouse(false);
    RunFrames();
    ASSERT_EQ(Director().FlowState(), State::Paused);

    RunSeconds(0.5);
    pointAt("Continue");
    setMouse(true);
    RunFrames();
    setMouse(false);
    RunFrames();
    ASSERT_EQ(Director().FlowState(), State::Playing);
    RunSeconds(0.5);
    EXPECT_EQ(shots, 0);

    // Away from the buttons it is the fire control again.
    Input::Get().PostMousePosition(Screen::Size() / 2);
    setMouse(true);
    RunFrames(3);
    setMouse(false);
    RunFrames();
    EXPECT_EQ(shots, 1);
}

TEST_F(SoloPlayTest, EscapeClosesTheLoadoutWhichRestartsTheLevelOnlyWhenChanged) {
    PlaySafely(2, 1);
    // The reference turns false once the gun is destroyed, which makes it the sign of a restart:
    // still set after an unchanged loadout is closed, and gone after a changed one.
    const Ref<GunPlayer2D> before = Player();
    Press("CampaignLoadoutButton");
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 0);
    Tap(Key::Escape);
    RunSeconds(1);
    EXPECT_GT(Time::Scale(), 0);
    EXPECT_EQ(Director().FlowState(), State::Playing);
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->ControlsLocked());

    Press("CampaignLoadoutButton");
    Press("Slot_Underbarrel");
    Press("AttachmentActionButton");
    RunSeconds(1);
    Tap(Key::Escape);
    // Waits for the old gun to go before asking for Player(), so that the slot is read from the
    // rebuilt one.
    ASSERT_TRUE(RunUntil([&] { return !before; }));
    EXPECT_FALSE(Player().Object().Get<PowerupInventory2D>()->GetMountedPowerup(AttachmentSlot2D::Underbarrel));
}

} // namespace
} // namespace Wexmoral::TwoD
