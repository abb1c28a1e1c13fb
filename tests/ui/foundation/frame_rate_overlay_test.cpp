/*
 * Checks when the overlay sets the frame rate anew and what its debug label shows. Both tests
 * start it through EnsureInitialized and then run simulated seconds, since it looks at the display
 * and counts frames over time.
 */
#include "ui/foundation/frame_rate_overlay.h"

#include "core/build_switches.h"
#include "core/settings/frame_rate_settings.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "support/engine_test.h"

namespace Wexmoral::UI {
namespace {

class FrameRateOverlayTest : public EngineTest {
protected:
    // The switches are global and would carry over into the next test.
    ~FrameRateOverlayTest() override { Core::buildSwitches = {}; }
};

TEST_F(FrameRateOverlayTest, PacesAgainOnANewDisplayAndOnFocus) {
    // A marker rate: if it is still set, the overlay has not paced again.
    constexpr int Disturbed = 7;
    FrameRateOverlay::EnsureInitialized();
    // A second call must find the first overlay and add none.
    FrameRateOverlay::EnsureInitialized();
    EXPECT_EQ(World::FindAll<FrameRateOverlay>().size(), 1u);
    EXPECT_FALSE(World::Find("Fps", Search::IncludeInactive));

    Screen::SetTargetFrameRate(Disturbed);
    Application::Get().SetFocus(false);
    // Without focus the marker survives more than a second.
    RunSeconds(1.1);
    EXPECT_EQ(Screen::TargetFrameRate(), Disturbed);
    Application::Get().SetFocus(true);
    // Focus paces at once, with no frame run in between.
    EXPECT_NE(Screen::TargetFrameRate(), Disturbed);

    Screen::SetTargetFrameRate(Disturbed);
    Screen::Get().display.refreshRate = 144;
    // The new refresh rate is noticed only as time runs, within 1.1 seconds.
    RunSeconds(1.1);
    EXPECT_NE(Screen::TargetFrameRate(), Disturbed);
}

TEST_F(FrameRateOverlayTest, TheDebugLabelCountsOnceItIsShown) {
    Core::buildSwitches.debug = true;
    FrameRateOverlay::EnsureInitialized();
    const Label& label = *World::FindFirst<Label>(Search::IncludeInactive);
    EXPECT_FALSE(label.IsVisible());
    Core::FrameRateSettings::SetShowFps(true);
    // After 0.4 seconds there is no count yet; by 0.6 in all the first one is in.
    RunSeconds(0.4);
    EXPECT_EQ(label.text, "-- FPS");
    RunSeconds(0.2);
    EXPECT_EQ(label.text, "60 FPS");
    EXPECT_TRUE(label.IsVisible());
}

} // namespace
} // namespace Wexmoral::UI
