/*
 * Drives one floating gun through presses, holds, releases and interruptions, and checks the
 * shots, recoil and aim line that follow. Hold or the virtual button starts a charge, frames or
 * seconds pass, and under the default model the shot comes with the release. Shots are counted
 * through an event that all player guns share and that a shot fired for the computer does not
 * raise.
 */
#include "combat/combat_test.h"
#include "combat/fighter/game_feel.h"
#include "core/build_switches.h"
#include "engine/render/line_renderer.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

class FireControlTest : public CombatTest {
protected:
    GunPlayer2D& gun = AddFloatingGun();
    int shots = 0;
    Connection counter = GunPlayer2D::AnyPlayerShotFired.Connect([this](GunPlayer2D&) { ++shots; });

    void Hold(double seconds) {
        SetKey(gun, true);
        RunFrames();
        RunSeconds(seconds);
    }
    void LetGo() {
        SetKey(gun, false);
        RunFrames();
    }
};

TEST_F(FireControlTest, ATapWithinOneFrameFiresItsOwnGunAndKicksItBack) {
    // The counter does not look at which gun fired, so it is the second gun's zero velocity that
    // shows the key reached only its own gun.
    const GunPlayer2D& other = AddFloatingGun({0, 3});
    PressFire(gun);
    EXPECT_EQ(shots, 1);
    EXPECT_NEAR(gun.Body().velocity.x, -4.5f / 0.74f, 0.05);
    EXPECT_EQ(other.Body().velocity, Vec2::Zero);
}

TEST_F(FireControlTest, AHoldChargesAndGrowsTheAimLine) {
    Hold(0.25);
    EXPECT_FALSE(gun.aimLine->Enabled());
    RunFrames(7);
    EXPECT_NEAR(gun.DebugCharge01(), 0.5f, 0.04);
    EXPECT_TRUE(gun.aimLine->Enabled());

    RunSeconds(0.4);
    EXPECT_NEAR(gun.aimLine->width.Evaluate(1), 0.02475f, 1e-6);
    EXPECT_NEAR(gun.aimLine->gradient.Evaluate(0).a, 0.72f, 1e-6);
    EXPECT_VEC_NEAR(gun.aimLine->points.at(1), (Vec2{0.43f * 1.25f + 6.8f, 0.15f}), 1e-4);
    EXPECT_EQ(shots, 0);

    LetGo();
    EXPECT_FALSE(gun.aimLine->Enabled());
    // A full charge multiplies the kick by 1.45: 4.5 * 1.45 / 0.74 is about 8.82, against 6.08 for
    // the tap above.
    EXPECT_NEAR(gun.Body().velocity.x, -4.5f * 1.45f / 0.74f, 0.05);
}

TEST_F(FireControlTest, TheKeyAndTheVirtualButtonAreOneButton) {
    Hold(0.1);
    gun.SetVirtualFirePressed(true);
    // Letting go of one control while the other is still down releases nothing. The shot comes
    // when the last of the two goes up.
    gun.SetVirtualFirePressed(false);
    gun.SetVirtualFirePressed(true);
    LetGo();
    EXPECT_EQ(shots, 0);
    gun.SetVirtualFirePressed(false);
    EXPECT_EQ(shots, 1);
}

TEST_F(FireControlTest, AnInterruptedChargeFiresNothing) {
    const std::function<void()> interruptions[] = {
        [&] { gun.SetControlLocked(true), gun.SetControlLocked(false); },
        [&] { gun.SetEnabled(false), gun.SetEnabled(true); },
        [&] { gun.CancelChargeForWeaponDisruption(); },
        [&] { GameplayTimeController2D::CancelPendingAttacks(); },
        [&] { gun.Health().DefeatForDebug(Vec2::Up); },
    };
    // The cases share one gun and nothing revives it in between, so the defeat has to stay last.
    for (const auto& interrupt : interruptions) {
        gun.SetVirtualFirePressed(true);
        RunSeconds(0.4);
        // Without this check a gun that never began to charge would pass the expectations below.
        ASSERT_TRUE(gun.aimLine->Enabled());
        interrupt();
        gun.SetVirtualFirePressed(false);
        EXPECT_FALSE(gun.aimLine->Enabled());
        EXPECT_EQ(shots, 0);
    }
}

TEST_F(FireControlTest, ALockedGunIgnoresItsKeyButNotTheComputer) {
    gun.SetControlLocked(true);
    PressFire(gun, 0.2);
    EXPECT_EQ(gun.Body().velocity, Vec2::Zero);
    EXPECT_TRUE(gun.FireForAI(0));
    EXPECT_EQ(shots, 0);
}

TEST_F(FireControlTest, TheTutorialPreviewGoesOnAsACharge) {
    Time::SetScale(0);
    Hold(0);
    gun.BeginTutorialAimPreview(Time::UnscaledNow());
    RunFrames(24);
    EXPECT_TRUE(gun.TutorialAimLineVisible());

    gun.CommitTutorialAimPreviewToCharge(Time::UnscaledNow());
    Time::SetScale(1);
    RunFrames(6);
    // The 24 previewed frames and these 6 make 0.5 s at 60 frames a second, so the preview's time
    // counts towards the charge: (0.5 - 0.08) / 0.57 is about 0.737.
    EXPECT_NEAR(gun.DebugCharge01(), (0.5f - 0.08f) / 0.57f, 1e-3);
    LetGo();
    EXPECT_EQ(shots, 1);
}

TEST_F(FireControlTest, TheInstantModelFiresOnceAtThePress) {
    Core::buildSwitches.debug = true;
    GameFeel2D::CycleMode();
    Core::buildSwitches.debug = false;
    Hold(0.4);
    EXPECT_EQ(shots, 1);
    LetGo();
    EXPECT_EQ(shots, 1);
    Hold(0);
    EXPECT_EQ(shots, 2);
}

TEST_F(FireControlTest, AnExclusiveBindingReplacesTheDefaultKey) {
    gun.Object().Get<PlayerInput>()->ConfigureExclusiveFireBinding("keyboardp1", "<Keyboard>/z");
    PressFire(gun);
    EXPECT_EQ(shots, 0);
    // Both events are posted before the one frame runs, so this is also a tap within a single
    // frame.
    for (const bool down : {true, false}) Input::Get().PostButton(Input::Keys().id, static_cast<int>(Key::Z), down);
    RunFrames();
    EXPECT_EQ(shots, 1);
}

} // namespace
} // namespace Wexmoral::TwoD
