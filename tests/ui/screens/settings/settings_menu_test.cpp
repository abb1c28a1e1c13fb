/*
 * Checks the settings panel on desktop and phone: that its controls take effect, that choices
 * reach storage and survive a restart, and that its motion, focus and layout hold up.
 * LaunchAndOpen begins a new run of the engine with the panel open, so calling it again within a
 * test acts as a restart that keeps the stored preferences. Several tests loop twice for this
 * reason, checking first the live values and then the restored ones. Toggle in the fixture waits
 * for the motion, while menu->Toggle does not.
 */
#include "ui/screens/settings/settings_menu.h"

#include <cstring>
#include <fstream>

#include "../../modal_screen_test.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/visual_settings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

namespace Wexmoral::UI {
namespace {

/// Offers Escape to the settings first, as the pause menus do.
class PauseHost final : public Component {
public:
    // The order is handed to the component so that a test can have the host update before or after
    // the settings.
    explicit PauseHost(int order) : Component(order) {}

    Ref<SettingsMenu> settings;
    int ownPresses = 0;

private:
    // The settings are asked only in a frame where Escape was pressed, and the press counts as the
    // host's own only if they decline it. The settings reference must be set before the first
    // update.
    void OnUpdate() override { ownPresses += Input::Pressed(Key::Escape) && !settings->TryHandleBack(); }
};

class SettingsMenuTest : public ModalScreenTest {
protected:
    void LaunchAndOpen(Resolution size) {
        Launch(size);
        // Lets the next panel restore the stored display choice, as the first one of a new run
        // does.
        SettingsMenu::ResetDisplayRestore();
        menu = SettingsMenu::CreateRuntime(SceneObject::Create("Host"));
        Toggle();
    }
    void Toggle() {
        menu->Toggle();
        Settle();
    }
    void ScrollToEnd() { Named("MobileSettingsScroll").Get<ScrollView>()->SetOffset(1e6f); }

    static Slider& SliderNamed(std::string_view name) { return *Named(name).Get<Slider>(); }
    static bool IsOnDisk(std::string_view text) {
        std::string file;
        // Reading up to a null character takes in the whole text file, line breaks included. A
        // file that cannot be opened gives an empty text, in which nothing is found.
        std::getline(std::ifstream(Preferences::FilePath()), file, '\0');
        return file.find(text) != std::string::npos;
    }
    /// Only the arcade filter puts a pattern on it. Looks at the screen's left edge.
    static bool IsBackdropFlat() {
        // Compares the first 200 pixels of each row with those of the top row and stops at the
        // first difference. The screen must be at least 200 wide, and a pattern that varies only
        // from left to right would still count as flat.
        const auto picture = DrawPicture();
        for (int y = 1; y < Screen::Height(); ++y) {
            if (std::memcmp(picture->EditRow(0).data(), picture->EditRow(y).data(), 200 * sizeof(Pixel))) return false;
        }
        return true;
    }
    static bool IsSwitchedOn(std::string_view name) {
        SceneObject& track = *Named(name).FindChild("MobileSwitchTrack");
        const float knobX = track.FindChild("StateIndicator")->Get<UiRect>()->ScreenRect().Center().x;
        // The switch is read from where its knob is drawn, right of the track's middle meaning on,
        // so the picture is tested and not just the setting.
        return knobX > track.Get<UiRect>()->ScreenRect().Center().x;
    }

    Ref<SettingsMenu> menu;
};

TEST_F(SettingsMenuTest, DesktopRowsActAtOnceAndSurviveARestart) {
    LaunchAndOpen({1280, 720});
    // Clicking the middle of the slider sets it to 0.5. The arrows then move the focus down to the
    // effects slider and lower it to 0.9.
    ClickOn("MusicVolumeSlider");
    Tap(Key::DownArrow);
    Tap(Key::LeftArrow);
    for (const char* button : {"BloomButton", "QualityButton", "FrameRateButton"}) ClickOn(button);

    // The pattern has to be there before the filter is switched off, or the flat backdrop checked
    // below would prove nothing.
    EXPECT_FALSE(IsBackdropFlat());
    ClickOn("FilterButton");

    // The first pass reads the values just set, the second those restored after the restart at the
    // end of the loop.
    for (int run = 0; run < 2; ++run) {
        EXPECT_NEAR(Core::AudioVolumeSettings::MusicVolume(), 0.5f, 0.01f);
        EXPECT_NEAR(Core::AudioVolumeSettings::SfxVolume(), 0.9f, 0.01f);
        EXPECT_EQ(TextOf("MusicVolumeLabel"), "MUSIC: 50%");
        EXPECT_EQ(TextOf("FilterButton"), "Off");
        EXPECT_TRUE(IsBackdropFlat());
        EXPECT_FALSE(Camera::Main()->bloom.active);
        EXPECT_EQ(TextOf("QualityButton"), "Low");
        EXPECT_EQ(Renderer::Get().renderScale, 0.75f);
        EXPECT_EQ(Screen::TargetFrameRate(), 30);
        LaunchAndOpen({1280, 720});
    }

    // One click led to 30 earlier, and going round the whole list ends at 30 again.
    for (const char* expected : {"60", "90", "120", "Unlimited", "30"}) {
        ClickOn("FrameRateButton");
        EXPECT_EQ(TextOf("FrameRateButton"), expected);
    }
}

TEST_F(SettingsMenuTest, PhoneRowsActAtOnceAndSurviveARestart) {
    LaunchAndOpen(Phone);
    EXPECT_FALSE(World::Find("DisplayModeButton"));
    EXPECT_TRUE(IsSwitchedOn("MobileHapticsButton"));
    for (const char* name : {"SfxVolumeSlider", "MobileHapticsButton", "FilterButton", "BloomButton"}) ClickOn(name);
    // The quality and frame rate choices are at the end of the list and must be scrolled into view
    // before they can be clicked.
    ScrollToEnd();
    for (const char* name : {"MobileQuality_1", "MobileFrameRate_90"}) ClickOn(name);

    for (int run = 0; run < 2; ++run) {
        Settle();
        EXPECT_EQ(TextOf("MobileSfxValue"), "50%");
        EXPECT_FALSE(Core::MobileHaptics::Enabled());
        for (const char* name : {"MobileHapticsButton", "FilterButton", "BloomButton"}) {
            EXPECT_FALSE(IsSwitchedOn(name)) << name;
        }
        EXPECT_FALSE(Camera::Main()->bloom.active);
        EXPECT_EQ(Renderer::Get().renderScale, 0.9f);
        EXPECT_EQ(Screen::TargetFrameRate(), 90);
        // Both choices are checked, because the one not chosen must lose its mark as well.
        EXPECT_TRUE(Named("MobileFrameRate_90").Get<UiButtonMotion>()->IsPersistentlySelected());
        EXPECT_FALSE(Named("MobileFrameRate_0").Get<UiButtonMotion>()->IsPersistentlySelected());
        LaunchAndOpen(Phone);
    }
    ClickOn("CloseButton");
    Settle();
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(SettingsMenuTest, OnAPhoneAFingerLeavesNoLitFocusBehind) {
    LaunchAndOpen(Phone);
    for (const char* name : {"BloomButton", "MusicVolumeSlider", "MobileQuality_0"}) {
        Touch(AreaOf(name).Center());
        EXPECT_EQ(SelectedName(), "") << "after " << name;
    }
    EXPECT_FALSE(IsSwitchedOn("BloomButton"));
    EXPECT_EQ(Core::VisualSettings::Quality(), 0);
}

TEST_F(SettingsMenuTest, VolumesRoundHalfToEvenAndReachTheDiskOnPauseAndOnClose) {
    LaunchAndOpen(Desktop);
    // 0.375 and 0.125 are exact in binary, so 37.5 and 12.5 are true halves. They go to the even
    // neighbour, 38 and 12, where rounding up would show 13.
    SliderNamed("MusicVolumeSlider").SetValue(0.375f);
    EXPECT_EQ(TextOf("MusicVolumeLabel"), "MUSIC: 38%");
    // Moving a slider changes the value in memory only; the file is written when the application
    // pauses or the panel closes.
    EXPECT_FALSE(IsOnDisk("0.375"));
    Application::Get().pauseChanged.Emit(true);
    EXPECT_TRUE(IsOnDisk("0.375"));

    SliderNamed("SfxVolumeSlider").SetValue(0.125f);
    EXPECT_EQ(TextOf("SfxVolumeLabel"), "SFX: 12%");
    // Called without waiting, so the file has to be written as closing begins, not when the motion
    // ends.
    menu->Toggle();
    EXPECT_TRUE(IsOnDisk("0.125"));
}

TEST_F(SettingsMenuTest, ADisplayChoiceWaitsForApplyAndOnlyTheFirstPanelRestoresIt) {
    LaunchAndOpen(Desktop);
    ClickOn("NextResolution");
    EXPECT_EQ(TextOf("ResolutionValue"), "1280 × 720");
    ClickOn("DisplayModeButton");
    // Closing and opening again drops the choice that was never applied, and the rows show the
    // real display once more.
    Toggle();
    Toggle();
    EXPECT_EQ(TextOf("ResolutionValue"), "1920 × 1080");
    EXPECT_EQ(TextOf("DisplayModeButton"), "Windowed");

    // From 1920 the list goes back to 1600 and, as seen above, forward to 1280, so it wraps round.
    // The width stays at 1920 until the apply button is clicked.
    for (const char* name : {"PreviousResolution", "DisplayModeButton"}) ClickOn(name);
    EXPECT_EQ(Screen::Width(), 1920);
    ClickOn("ApplyDisplayButton");
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Screen::Width(), 1600);
        EXPECT_EQ(Screen::Mode(), DisplayMode::FullScreenWindow);
        LaunchAndOpen(Desktop);
    }

    // A second panel in the same run, with no reset before it, must leave the present window alone
    // instead of restoring the stored 1600.
    Screen::SetResolution({1000, 700}, DisplayMode::Windowed);
    SettingsMenu::CreateForMainMenu(canvas->Object());
    EXPECT_EQ(Screen::Width(), 1000);
}

TEST_F(SettingsMenuTest, OneEscapeClosesOnlyTheSettingsWhicheverSeesItFirst) {
    for (const int hostOrder : {-1, 1}) {
        LaunchAndOpen(Desktop);
        PauseHost& host = SceneObject::Create("Pause").Add<PauseHost>(hostOrder);
        // Assigned before any frame runs, because the host's update uses it.
        host.settings = menu;
        RunFrames();
        Tap(Key::Escape);
        // Arrives while the panel is still closing. The settings must take this press too, or the
        // host would act on it as its own.
        Tap(Key::Escape);
        EXPECT_TRUE(menu->IsVisible()) << "still closing";
        Settle();
        EXPECT_FALSE(menu->IsVisible());
        EXPECT_FALSE(World::Find("SettingsBackdrop"));
        EXPECT_EQ(host.ownPresses, 0);
        Tap(Key::Escape);
        EXPECT_EQ(host.ownPresses, 1);
    }
}

TEST_F(SettingsMenuTest, InterruptedMotionsLeaveEverythingInItsPlace) {
    LaunchAndOpen(Desktop);
    const auto snapshot = [&] {
        std::vector<Vec2> corners;
        // The corners come in hierarchy order, so two snapshots can be compared index by index as
        // long as nothing was added or removed.
        for (const UiRect* rect : menu->Object().GetAllInChildren<UiRect>())
            corners.push_back(rect->ScreenRect().Min());
        return corners;
    };
    const std::vector<Vec2> atRest = snapshot();
    // Four toggles, each cutting the last one short, end on opening. The immediate hide then
    // closes the panel, and three more toggles open it, close it and open it for good, so it is
    // compared in the same open state as at the start.
    for (int i = 0; i < 4; ++i) {
        menu->Toggle();
        RunFrames(4);
    }
    menu->HideImmediate();
    menu->Toggle();
    RunFrames(4);
    menu->Toggle();
    RunFrames(4);
    Toggle();

    const std::vector<Vec2> after = snapshot();
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // count.
    ASSERT_EQ(after.size(), atRest.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_VEC_NEAR(after[i], atRest[i], 0.01f);
    EXPECT_TRUE(Named("CloseButton").Get<Button>()->IsInteractable());
}

TEST_F(SettingsMenuTest, TheFocusCanEnterTheMainMenusPanelAndStaysInside) {
    Launch(Desktop);
    AddButton("BtnQuit", {860, 40, 200, 40});
    menu = SettingsMenu::CreateForMainMenu(canvas->Object());
    Toggle();
    Tap(Key::DownArrow);
    EXPECT_EQ(SelectedName(), "MusicVolumeSlider");
    // Keeps pressing down so that the focus reaches the foot of the panel. It must rest on the
    // close button and not escape to BtnQuit outside.
    for (int i = 0; i < 12; ++i) Tap(Key::DownArrow);
    EXPECT_EQ(SelectedName(), "CloseButton");
    Tap(Key::Enter);
    Settle();
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(SettingsMenuTest, TheFrameCounterSwitchIsForDebugBuilds) {
    // The debug run comes last, so the desktop panel that has the switch is still open after the
    // loop. The extra phone row takes 64, from 828 to 892.
    for (const bool debug : {false, true}) {
        Core::buildSwitches.debug = debug;
        LaunchAndOpen(Phone);
        EXPECT_NEAR(AreaOf("MobileSettingsContent").height, debug ? 892 : 828, 0.01f);
        LaunchAndOpen(Desktop);
        ASSERT_EQ(World::Find("ShowFpsButton") != nullptr, debug);
    }
    ClickOn("ShowFpsButton");
    EXPECT_TRUE(Core::FrameRateSettings::ShowFps());
}

/// With every optional row at once: the keyboard column beside the settings, and the diagnostics button in the foot.
TEST_F(SettingsMenuTest, EveryOptionalRowFindsRoomAndTheFootStaysOneColumn) {
    // All switches are set before the launch, since they decide which rows the panel is built
    // with.
    Core::buildSwitches = {.debug = true, .keyRebinding = true, .diagnostics = true, .diagnosticsHost = "127.0.0.1:9"};
    LaunchAndOpen(Desktop);

    std::vector<const UiRect*> controls;
    for (const Selectable* control : Named("SettingsPanel").GetAllInChildren<Selectable>())
        controls.push_back(&control->Layout());
    for (const Label* label : Named("SettingsPanel").GetAllInChildren<Label>()) {
        // A label inside a control lies on top of it by design, so only free-standing labels join
        // the overlap check.
        if (label->Object().GetInParents<Selectable>()) continue;
        controls.push_back(&label->Layout());
        // The ink on the panel: the hint alone is muted.
        EXPECT_EQ(label->color, label->Object().Name() == "RebindHint" ? Palette::PaperMuted : Palette::Paper)
            << label->Object().Name();
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starts after i, so that each pair is compared once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->ScreenRect().Overlaps(controls[j]->ScreenRect()))
                << controls[i]->Object().Name() << " and " << controls[j]->Object().Name();
        }
    }
    for (const char* name : {"SendDiagnosticsButton", "CloseButton"})
        EXPECT_NEAR(AreaOf(name).Center().x, AreaOf("ApplyDisplayButton").Center().x, 0.5f) << name;

    // The focus goes down the settings column to its foot, then on to the keyboard column.
    Named("ApplyDisplayButton").Get<Selectable>()->Select();
    for (const char* expected : {"SendDiagnosticsButton", "CloseButton", "RebindP1Slot0"}) {
        Tap(Key::DownArrow);
        EXPECT_EQ(SelectedName(), expected);
    }
    ExpectTextsToFit(menu->Object(), "settings_every_row");
}

TEST_F(SettingsMenuTest, FitsEveryScreenInEveryLanguage) {
    for (const Resolution size : AllScreens) {
        LaunchAndOpen(size);
        // The title and the close button must be on screen before any scrolling takes place.
        for (const char* name : {"Title", "CloseButton"}) ExpectOnScreen(name);
        // On the other phone sizes the texts are checked with the list scrolled to its end.
        if (options.phone && size != Phone) ScrollToEnd();
        ExpectTextsToFit(menu->Object(), "settings");
    }
}

} // namespace
} // namespace Wexmoral::UI
