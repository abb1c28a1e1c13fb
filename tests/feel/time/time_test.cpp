/*
 * Checks how pauses and slow motion share the one global time scale. Pauses are a set of reasons
 * that hold the scale at 0 and hand a resume scale back when the last one goes, while slow-motion
 * pulses and zones compete underneath and the lowest wins. Tests issue requests, advance the
 * engine and read the resulting scale; one drives the schedule directly with explicit times.
 */
#include "engine/scene/time.h"

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {
namespace {

namespace Controller = GameplayTimeController2D;
using enum GameplayPauseReason2D;

class GameplayTimeTest : public EngineTest {
protected:
    // The controller keeps static state, so a pause left over from an earlier test is cleared
    // before anything else.
    GameplayTimeTest() {
        Controller::ResetStaticState();
        SceneObject::Create("Camera").Add<Camera>();
    }

    float ScaleAfter(double seconds) {
        RunSeconds(seconds);
        return Time::Scale();
    }
};

// Reasons combine as flags: None adds nothing, and removing one that was not set changes nothing.
// Attacks are cancelled once for the whole stacked pause, not once for each reason.
TEST_F(GameplayTimeTest, TheFirstReasonCapturesTheScaleAndTheLastRestoresIt) {
    int cancels = 0;
    const Connection fighter = Controller::PendingAttacksCancelled.Connect([&] { ++cancels; });
    Time::SetScale(0.5f);
    Controller::SetPaused(None, true);
    EXPECT_FALSE(Controller::IsPaused());

    Controller::SetPaused(StartGate, true);
    Controller::SetPaused(PauseMenu, true);
    Controller::SetPaused(StartGate, false);
    Controller::SetPaused(Upgrade, false);
    EXPECT_EQ(Controller::PauseReasons(), PauseMenu);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(cancels, 1);

    Controller::SetPaused(PauseMenu, false);
    EXPECT_EQ(Time::Scale(), 0.5f);

    Controller::SetPaused(Loadout | Transition, true);
    Controller::ForceNormal();
    EXPECT_FALSE(Controller::IsPaused());
    // ForceNormal drops both reasons and goes to 1, not to the 0.5 that was in force when the
    // pause began.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameplayTimeTest, APulseIsFlooredAndOnlyARestartReplacesIt) {
    SlowMotion2D::Pulse(0.01f, 0.5f);
    SlowMotion2D::Pulse(0.5f, 5);
    // The requested 0.01 is raised to the floor of 0.08, and the second pulse does not displace
    // the first.
    EXPECT_FLOAT_EQ(ScaleAfter(0.2), 0.08f);

    SlowMotion2D::Pulse(0.48f, 0.5f, 0.1f, "HeavyCoreImpact", 0.2f, true);
    // The restart eases from 0.08 to 0.48 over 0.2 s, so halfway it stands at (0.08 + 0.48) / 2 =
    // 0.28.
    EXPECT_NEAR(ScaleAfter(0.1), 0.28f, 0.01f) << "eases on from the scale that was applied";
    EXPECT_NEAR(ScaleAfter(0.3), 0.48f, 0.001f);
    EXPECT_EQ(ScaleAfter(0.5), 1);
}

TEST_F(GameplayTimeTest, TheLowestRequestWinsAndAShotClearsAllZonesButTheFocus) {
    SlowMotion2D::BeginZone(0.52f, 0.05f, 0.1f, FirstKillFocus2D::SlowMotionSource);
    SlowMotion2D::BeginZone(0.18f, 0.05f, 0.1f, "BulletDanger");
    EXPECT_NEAR(ScaleAfter(0.2), 0.18f, 0.001f);
    SlowMotion2D::Pulse(0.08f, 0.2f, 0.05f, SlowMotion2D::PlayerShotSource);
    EXPECT_NEAR(ScaleAfter(0.1), 0.08f, 0.001f);
    // The shot removed the 0.18 zone for good, so once its pulse is over the focus zone's 0.52 is
    // the lowest left.
    EXPECT_NEAR(ScaleAfter(0.4), 0.52f, 0.001f);
}

TEST(SlowMotionScheduleTest, AZoneEndedEarlyEasesBackFromWhereItWasAndIdsWrap) {
    SlowMotionSchedule schedule(SlowMotionSchedule::LastZoneId);
    const int zone = schedule.BeginZone("", 0.2f, 0, 1, 2);
    // Ended halfway through its one-second ease in, the zone stands at 0.6. It then eases out over
    // 2 s from there, reaching 0.8 at 1.5 and 1 at 2.5. The second call must not restart that
    // ease.
    schedule.EndZone(zone, 0.5);
    schedule.EndZone(zone, 1);
    EXPECT_FLOAT_EQ(schedule.AdvanceTo(0.5), 0.6f);
    EXPECT_FLOAT_EQ(schedule.AdvanceTo(1.5), 0.8f);
    EXPECT_EQ(schedule.AdvanceTo(2.5), 1);
    EXPECT_TRUE(schedule.IsEmpty());
    // The schedule began at the last id, so the next one wraps round to 1.
    EXPECT_EQ(schedule.BeginZone("", 0.2f, 3, 1, 1), 1);
}

TEST_F(GameplayTimeTest, APulseRunsOutDuringAPause) {
    SlowMotion2D::Pulse(0.3f, 0.3f);
    RunSeconds(0.1);
    Controller::SetPaused(PauseMenu, true);
    EXPECT_EQ(ScaleAfter(1), 0);
    Controller::SetPaused(PauseMenu, false);
    // Resuming first applies the scale held for the pause; the next frame notices that the pulse
    // has run out and returns to 1.
    EXPECT_FLOAT_EQ(Time::Scale(), 0.3f);
    RunFrames();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameplayTimeTest, AResetKeepsThePauseAndResumesAtFullSpeed) {
    SlowMotion2D::BeginZone(0.3f);
    RunSeconds(0.2);
    Controller::SetPaused(Transition, true);
    // The reset clears the zone and the scale to resume at, but the pause itself keeps time at 0.
    SlowMotion2D::ResetToNormal();
    EXPECT_EQ(ScaleAfter(0.1), 0);
    Controller::SetPaused(Transition, false);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(ScaleAfter(0.2), 1);
}

TEST_F(GameplayTimeTest, AScaleReportedDuringAPauseDoesNotOutliveItsRequest) {
    const int zone = SlowMotion2D::BeginZone(0.5f);
    SlowMotion2D::Pulse(0.2f, 0.3f);
    Controller::SetPaused(PauseMenu, true);
    RunSeconds(0.1);
    SlowMotion2D::CancelZone(zone);
    // With the zone cancelled the pulse still sets the resume scale. It expires during the longer
    // wait, so 0.2 must not come back afterwards.
    EXPECT_FLOAT_EQ(Controller::ResumeScale(), 0.2f);
    RunSeconds(1);
    Controller::SetPaused(PauseMenu, false);
    EXPECT_EQ(ScaleAfter(0.1), 1);
}

TEST_F(GameplayTimeTest, SlowMotionEndsWithItsScene) {
    SlowMotion2D::BeginZone(0.3f);
    RunSeconds(0.2);
    World::Get().SwitchScene("Next", [] {});
    EXPECT_EQ(ScaleAfter(0.1), 1);
}

TEST_F(GameplayTimeTest, TheFocusHoldsAndLetsGo) {
    EXPECT_FALSE(FirstKillFocus2D::TryBegin({Infinity, 0}));
    ASSERT_TRUE(FirstKillFocus2D::TryBegin({}));
    EXPECT_FALSE(FirstKillFocus2D::TryBegin({}));
    EXPECT_NEAR(ScaleAfter(0.5), 0.18f, 0.001f);
    // By 0.8 s the scale is climbing back, yet the focus counts as active until the release is
    // complete.
    EXPECT_GT(ScaleAfter(0.3), 0.5f);
    EXPECT_TRUE(FirstKillFocus2D::IsActive());
    EXPECT_EQ(ScaleAfter(0.2), 1);
    EXPECT_FALSE(FirstKillFocus2D::IsActive());

    SlowMotion2D::EnsureInstance().enableSlowMotion = false;
    EXPECT_FALSE(FirstKillFocus2D::TryBegin({}));
}

TEST_F(GameplayTimeTest, APauseOrLosingTheWindowEndsTheFocus) {
    ASSERT_TRUE(FirstKillFocus2D::TryBegin({}));
    RunSeconds(0.3);
    Controller::SetPaused(PauseMenu, true);
    EXPECT_FALSE(FirstKillFocus2D::IsActive());
    EXPECT_FALSE(FirstKillFocus2D::TryBegin({}));
    Controller::SetPaused(PauseMenu, false);
    // The focus was dropped when the pause began, so play resumes at full speed and not at the
    // focus scale.
    EXPECT_EQ(Time::Scale(), 1);

    ASSERT_TRUE(FirstKillFocus2D::TryBegin({}));
    RunSeconds(0.3);
    Application::Get().SetFocus(false);
    EXPECT_FALSE(FirstKillFocus2D::IsActive());
    EXPECT_EQ(Time::Scale(), 1);
}

} // namespace
} // namespace Wexmoral::TwoD
