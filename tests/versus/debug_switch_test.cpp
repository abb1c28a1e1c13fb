/*
 * Checks that the debug tools stay out of a game started without the debug switch, and that they
 * work without firing guns when it is on. The tests restart the engine themselves, because the
 * choice between phone and desktop has to be made before it starts. They then try the five-finger
 * gesture, the function keys or the panel buttons, and look at the objects in the world and the
 * shots counted. The build switches are shared state, which the fixture clears at the end.
 */
#include "combat/debug/repulsor_range_debug.h"
#include "combat/debug/weapon_collider_debug.h"
#include "combat/fighter/game_feel.h"
#include "engine/platform/screen.h"
#include "engine/text/typography.h"
#include "engine/text/utf8.h"
#include "ui/foundation/mobile_debug_menu.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

class DebugSwitch : public VersusTest {
protected:
    // Empty on purpose, replacing the inherited set-up: a test must start the engine and the game
    // itself before it uses them.
    void SetUp() override {}
    // The switches live outside the fixture, so a debug start would otherwise carry over into the
    // next test.
    ~DebugSwitch() override { Core::buildSwitches = {}; }

    // The options are filled in before RestartEngine, so the new engine starts with them.
    // StartGame then sets the debug switch, ahead of the match.
    void StartOn(bool phone, bool debug) {
        options.phone = phone;
        options.screenSize = phone ? Resolution{390, 844} : Resolution{1920, 1080};
        RestartEngine();
        StartGame({.debug = debug});
        StartMatch(4);
    }

    /// Five fingers for long enough to open the phone's debug menu, then every debug key.
    void TryEveryDebugControl() {
        // Puts the fingers at x = 20, 90, 160, 230 and 300, which all fit on the phone's width of
        // 390.
        for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchBegin(finger, {70.0f * finger + 20, 420});
        RunSeconds(1.6);
        for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchEnd(finger, {70.0f * finger + 20, 420});
        for (const Key key : {Key::F2, Key::F3, Key::F7, Key::F8}) Tap(key);
        RunSeconds(0.5);
    }

    /// What neither the default font nor a fallback can show.
    static std::u32string MissingGlyphs(const Label& label) {
        // Starts with every character of the label and lets each font in turn strike out those it
        // has, so what remains is in none of them. Line breaks are removed first, since they need
        // no glyph.
        std::u32string missing = DecodeUtf8(label.text);
        std::erase_if(missing, [](char32_t character) { return character == '\n'; });
        std::vector<FontPtr> fonts = Typography::Get().Fallbacks();
        if (const FontPtr font = Font::Find(Typography::DefaultFamily)) fonts.push_back(font);
        for (const FontPtr& font : fonts) missing = font->MissingGlyphs(missing);
        return missing;
    }
};

TEST_F(DebugSwitch, TheShippedGameShowsNoDebugPanel) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        StartOn(phone, false);
        TryEveryDebugControl();
        for (const char* name : {"MobileDebugMenu2D", "MapMechanicDebugPanel2D", "VisualDebugCanvas",
                                 "GameFeelDebugButton", "WeaponColliderDebug2D", "Fps"}) {
            // Inactive objects count too: a panel that exists but is hidden would fail the test.
            EXPECT_FALSE(World::Find(name, Search::IncludeInactive)) << name;
        }
        EXPECT_FALSE(World::FindFirst<RepulsorRangeDebug2D>(Search::IncludeInactive));
        EXPECT_FALSE(WeaponColliderDebug2D::Visible());
        EXPECT_FALSE(UI::MobileDebugMenu2D::IsHiddenGestureActive());
        // The fire model must still be this one after the debug keys were tapped.
        EXPECT_EQ(GameFeel2D::Mode(), GameFeelMode2D::PureRecoilCharge);
    }
}

TEST_F(DebugSwitch, EveryDebugLabelHasItsGlyphs) {
    StartOn(true, true);
    TryEveryDebugControl();
    // Makes sure the panels are open first, because the glyph check below covers just the labels
    // that are found.
    for (const char* name :
         {"Action_map", "Action_visual", "MapMechanicDebugPanel", "VisualDebugPanel", "GameFeelDebugButton"}) {
        EXPECT_TRUE(World::Find(name)) << name << " should be open";
    }
    EXPECT_TRUE(WeaponColliderDebug2D::Visible());
    for (const Label* label : World::FindAll<Label>()) {
        // Compared as text, so that a failure prints the missing characters themselves.
        EXPECT_EQ(EncodeUtf8(MissingGlyphs(*label)), "") << label->Object().Name() << ": " << label->text;
    }
}

TEST_F(DebugSwitch, TheFireModelButtonBelongsToTheArena) {
    StartOn(false, true);
    // Ends the test if the button is missing, as the next line dereferences it.
    ASSERT_TRUE(World::Find("GameFeelDebugButton"));
    EXPECT_FALSE(World::Find("GameFeelDebugButton")->IsPersistent()) << "not on the frame-rate label's canvas";
    // Leaving the arena must take the button away, not just hide it, hence the search that
    // includes inactive objects.
    LoadScene(Core::MainMenuSceneName);
    RunFrames(2);
    EXPECT_FALSE(World::Find("GameFeelDebugButton", Search::IncludeInactive));
}

// The same five touches mean different things: in the shipped game they are the players' presses
// and must fire, while with debug on they open the menu and must fire nothing.
TEST_F(DebugSwitch, TheHandThatOpensThePhoneMenuFiresNoGun) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "internal" : "shipped");
        options.phone = true;
        options.screenSize = {390, 844};
        RestartEngine();
        StartGame({.debug = debug});
        StartMatch(2);
        RunSeconds(1);
        int shots = 0;
        const Connection fired = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D&) { ++shots; });
        // Three fingers on one player's half and two on the other's.
        for (int finger = 0; finger < 5; ++finger)
            Input::Get().PostTouchBegin(finger, {finger < 3 ? 60.0f + 40 * finger : 260.0f + 40 * finger, 420});
        RunSeconds(1.6);
        for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchEnd(finger, {200, 420});
        RunSeconds(0.3);
        // Compares two booleans: with debug off at least one shot is expected, with debug on none.
        EXPECT_EQ(shots > 0, !debug);
        EXPECT_EQ(World::Find("Action_map") != nullptr, debug);
    }
}

TEST_F(DebugSwitch, AMouseClickOnADebugButtonFiresNoGun) {
    RestartEngine();
    StartGame({.debug = true});
    const InputButton& click = Input::Pointer()[MouseButton::Left];
    Join(0, Source::Mouse, click);
    StartMatch(2);
    Tap(Key::F2);
    RunSeconds(0.5);
    int shots = 0;
    const Connection fired = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D&) { ++shots; });
    // The fire-model button also makes a press fire at once, which the next click must not do either.
    for (const char* name : {"ClearProjectiles", "GameFeelDebugButton", "ToggleInvincible", "Close"}) {
        Click(name);
        RunSeconds(0.3);
    }
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(World::Find("MapMechanicDebugPanel"));

    // Away from the buttons, the same mouse button must fire one shot, which shows that it was a
    // live control all along.
    Input::Get().PostMousePosition(Screen::Size() / 2);
    Tap(click);
    EXPECT_EQ(shots, 1);
}

} // namespace
} // namespace Wexmoral::TwoD
