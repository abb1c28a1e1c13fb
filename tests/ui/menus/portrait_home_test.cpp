#include "../foundation/toolkit_test.h"
#include "core/build_switches.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/home/main_menu.h"

namespace Wexmoral::UI {
namespace {

/// The home page on a phone, in a build with the news button.
class PortraitHomeTest : public ToolkitTest {
protected:
    PortraitHomeTest() {
        options.phone = true;
        // The notch and the gesture bar leave a safe area of 390 x 844.
        options.screenSize = {390, 925};
        RestartEngine();
        Core::buildSwitches.debug = true;
        GameLocalization::ResetForRuntime();
        GameLocalization::ApplyLanguage(GameLanguage::English, true);
        Widgets::CreateScreenCanvas("MainMenuCanvas", 0).Object().Add<MainMenu>();
        RunSeconds(1);
    }
    ~PortraitHomeTest() override { Core::buildSwitches = {}; }

    /// From the safe area's top-left corner, downwards.
    static Rect PlaceOf(std::string_view name) {
        const Rect safeArea = Ref(World::Find("PortraitHomeSafeArea"))->Get<UiRect>()->ScreenRect();
        const Rect rect = Ref(World::Find(name))->Get<UiRect>()->ScreenRect();
        return {rect.x - safeArea.x, safeArea.Top() - rect.Top(), rect.width, rect.height};
    }
};

TEST_F(PortraitHomeTest, TheButtonsStackInLayoutUnitsWithTheNewsBesideTheSettings) {
    struct Expected {
        const char* button;
        Rect place; ///< at a layout unit of one pixel
    };
    constexpr Expected Stack[] = {
        {"BtnCampaign", {24, 568, 342, 60}},
        {"BtnVersus", {24, 640, 342, 48}},
        {"BtnSettings", {24, 700, 167, 48}},
        {"BtnAnnouncement", {199, 700, 167, 48}},
    };
    for (const int unit : {1, 2}) {
        Screen::SetResolution({390 * unit, 925 * unit}, DisplayMode::Windowed);
        RunSeconds(0.5);
        for (const auto& [button, place] : Stack) {
            const Rect found = PlaceOf(button);
            SCOPED_TRACE(fmt::format("{} at {} pixels a unit", button, unit));
            EXPECT_NEAR(found.x, place.x * unit, 0.5f);
            EXPECT_NEAR(found.y, place.y * unit, 0.5f);
            EXPECT_NEAR(found.width, place.width * unit, 0.5f);
            EXPECT_NEAR(found.height, place.height * unit, 0.5f);
        }
    }
    EXPECT_FALSE(World::Find("BtnQuit"));
}

TEST_F(PortraitHomeTest, TheGunKeepsBetweenTheTitleAndTheButtons) {
    // A tall phone, and a short, wide screen on which the buttons leave less room under the title than the gun takes.
    for (const int safeHeight : {844, 542}) {
        Screen::SetResolution({390, safeHeight + 81}, DisplayMode::Windowed);
        RunSeconds(0.5);
        SCOPED_TRACE(fmt::format("a safe area {} high", safeHeight));
        const Rect rule = PlaceOf("BrandRule");
        const float stackTop = PlaceOf("BtnCampaign").y;
        const SceneObject& motif = *Ref(World::Find("PortraitRecoilMotif"));
        ASSERT_TRUE(motif.ActiveInHierarchy());
        for (const char* part : {"Slide", "Barrel", "Grip", "Trigger", "RecoilOne", "RecoilTwo"}) {
            const Rect place = PlaceOf(part);
            EXPECT_GT(place.y, rule.y + rule.height) << part;
            EXPECT_LT(place.y + place.height, stackTop) << part;
        }
    }
}

} // namespace
} // namespace Wexmoral::UI
