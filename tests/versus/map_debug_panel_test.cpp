/*
 * Drives the panel that loads maps and variants for testing, through its key, its buttons and the
 * phone's debug menu. A test starts a match, opens the panel with Open, clicks a button by name
 * and checks the match, the guns and the marking of the buttons. Button names carry the map index
 * and the variant index, with -1 where no variant is given: "Candidate_1_1" loads map 1, variant
 * 1. Loading a map replaces the guns, so a gun has to be fetched again after it.
 */
#include "ui/foundation/mobile_debug_menu.h"
#include "ui/foundation/ui_button_motion.h"
#include "ui/foundation/widgets.h"
#include "versus/map_mechanic_debug_panel.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

class MapDebugPanel : public VersusTest {
protected:
    void SetUp() override { StartGame({.debug = true}); }
    // Undoes the debug switch set by StartGame, which would otherwise outlast the test.
    ~MapDebugPanel() override { Core::buildSwitches = {}; }

    static MapMechanicDebugPanel2D& Panel() { return *Ref(World::FindFirst<MapMechanicDebugPanel2D>()); }
    // Finds inactive buttons as well, so it also works while the panel or a menu is hidden. The
    // name must exist, because the search result is dereferenced directly.
    static Button& ButtonNamed(std::string_view name) {
        return *Ref(World::Find(name, Search::IncludeInactive)->Get<Button>());
    }
    static bool Selected(std::string_view name) {
        return ButtonNamed(name).Object().Get<UI::UiButtonMotion>()->IsPersistentlySelected();
    }
    // F2 toggles the panel, so this must be called while it is closed; otherwise it would close it
    // and fail the check.
    void Open() {
        Tap(Key::F2);
        RunSeconds(0.3);
        ASSERT_TRUE(Panel().PanelOpen());
    }
};

TEST_F(MapDebugPanel, LoadsTheChosenMapAndVariantAndMarksIt) {
    StartMatch(4);
    Open();
    EXPECT_TRUE(ButtonNamed("Candidate_8_-1").interactable) << "four players may test the tournament gate";
    EXPECT_TRUE(Selected("Candidate_0_0")) << "the first map has one look only";

    Click("Candidate_1_1");
    RunSeconds(0.5);
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 1);
    EXPECT_EQ(Match().DebugCurrentVariantIndex(), 1);
    // Loading a map from the panel must end in a running round with all four guns present, not
    // just a changed index.
    EXPECT_TRUE(Match().IsRoundLive());
    EXPECT_EQ(GunPlayer2D::ActiveInstances().size(), 4u);
    EXPECT_TRUE(Selected("Candidate_1_1"));
    EXPECT_FALSE(Selected("Candidate_1_0"));
    // The status has two lines, the current map's name and the state of the invincibility switch,
    // here off.
    EXPECT_EQ(TextOf("Status"), "当前：" + Match().DebugCurrentMapName() + "\n测试无敌：关");

    // A candidate without a variant stands for its map, whichever variant shows.
    Click("Candidate_10_-1");
    RunSeconds(0.5);
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 10);
    EXPECT_TRUE(Selected("Candidate_10_-1"));
    EXPECT_FALSE(Selected("Candidate_1_1"));

    // Reloading must keep map 10 and not fall back to the first one.
    Click("ReloadCurrent");
    RunSeconds(0.5);
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 10);
}

TEST_F(MapDebugPanel, KeepsThePlayersAliveUntilSwitchedBack) {
    StartMatch(2);
    Open();
    EXPECT_FALSE(ButtonNamed("Candidate_8_-1").interactable) << "the gate needs four";

    Click("ToggleInvincible");
    EXPECT_EQ(UI::Widgets::LabelOf(ButtonNamed("ToggleInvincible")).text, "测试无敌：开");
    EXPECT_TRUE(Selected("ToggleInvincible"));
    for (int player = 0; player < 2; ++player) EXPECT_TRUE(Gun(player).Health().IsInvincible());

    // The guns that a new map brings are invincible too.
    Click("Candidate_5_-1");
    RunSeconds(0.5);
    EXPECT_TRUE(Gun(1).Health().IsInvincible());

    Click("ToggleInvincible");
    EXPECT_EQ(UI::Widgets::LabelOf(ButtonNamed("ToggleInvincible")).text, "测试无敌：关");
    // This gun came with map 5, so switching back must reach the guns of the current map.
    EXPECT_FALSE(Gun(1).Health().IsInvincible());
    // Searches within the text, because the status also holds the map's name.
    EXPECT_NE(TextOf("Status").find("测试无敌：关"), std::string::npos);
}

TEST_F(MapDebugPanel, KeepsNoFocusThatAPlayersKeyWouldPress) {
    StartMatch(2);
    Open();
    Click("Candidate_5_-1");
    RunSeconds(0.5);
    // Taken after the map has loaded. If a key pressed the candidate button again, the guns would
    // be replaced and this reference would become empty.
    const Ref<GunPlayer2D> gun = Gun(0);
    for (const Key key : {Key::Space, Key::Enter}) Tap(key);
    RunFrames(2);
    EXPECT_TRUE(gun) << "the map was not loaded again";
}

TEST_F(MapDebugPanel, ClosesTheSameWayFromEveryControl) {
    StartMatch(2);
    for (const bool byKey : {true, false}) {
        Open();
        // The panel counts as closed at once, but its object stays for the closing motion: still
        // there after 0.1 seconds, gone after 0.2.
        byKey ? Tap(Key::F2) : Click("Close");
        EXPECT_FALSE(Panel().PanelOpen());
        RunSeconds(0.1);
        EXPECT_TRUE(World::Find("MapMechanicDebugPanel")) << "still on its way out";
        RunSeconds(0.1);
        EXPECT_FALSE(World::Find("MapMechanicDebugPanel"));
    }
}

TEST_F(MapDebugPanel, IsInThePhonesMenuAndLeavesItWithTheArena) {
    // SetUp has already started a desktop game, so the engine and the game are started again with
    // the phone options.
    options.phone = true;
    options.screenSize = {390, 844};
    RestartEngine();
    StartGame({.debug = true});
    StartMatch(2);
    for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchBegin(finger, {60.0f * finger + 40, 300});
    RunSeconds(1.6);
    for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchEnd(finger, {60.0f * finger + 40, 300});
    ButtonNamed("Action_map").Press();
    RunSeconds(0.3);
    EXPECT_TRUE(Panel().PanelOpen());

    LoadScene(Core::MainMenuSceneName);
    RunFrames(2);
    // Searching inactive objects too shows that the menu is really gone with the arena and not
    // just hidden.
    EXPECT_FALSE(World::Find("MobileDebugMenu2D", Search::IncludeInactive));
}

} // namespace
} // namespace Wexmoral::TwoD
