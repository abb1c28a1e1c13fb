/*
 * Plays local versus matches through simulated keys, mouse and pads, and checks which gun fires
 * and how the pause menu and the standings react. A typical case binds controls with Join, calls
 * StartMatch, drives the input and then compares the players whose guns fired with a list of
 * player indices. StartMatch has to come before Gun or Match are used, and after the Join calls it
 * is meant to honour. The later cases also break the running game on purpose, by erasing catalog
 * entries, throwing from a template or destroying the overlay, and check that play or the menu
 * comes back.
 */
#include "combat/fighter/player_input.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "versus/versus_pause_menu.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

using Players = std::vector<int>;
using VersusInput = VersusTest;

// Connects a pad under the same name on every call, so a call after a disconnect stands for the
// same pad coming back. Both lookups are dereferenced unchecked.
const InputButton& PlugPad() {
    return *Input::FindDevice(Input::Get().ConnectGamepad("pad"))->Find("buttonSouth");
}

TEST_F(VersusInput, EveryControlFiresOnlyItsOwnGun) {
    // The index in this array is the player index, so its order must match the list of sources in
    // the loop below: entry 2, the right mouse button, goes with Source::Mouse for player 2.
    const InputButton* controls[] = {&Input::Keys()[Key::Enter], &Input::Keys()[Key::Space],
                                     &Input::Pointer()[MouseButton::Right], &PlugPad()};
    for (int player = 0; const Source source : {Source::Keyboard, Source::Keyboard, Source::Mouse, Source::Gamepad}) {
        Join(player, source, *controls[player]);
        ++player;
    }
    StartMatch(4);
    for (int player = 0; player < 4; ++player) EXPECT_EQ(FiredBy(*controls[player]), Players{player});
    // Q was given to nobody, so the expected list is empty.
    EXPECT_EQ(FiredBy(Input::Keys()[Key::Q]), Players{});
}

// Covers two ways of leaving the game with a charge built up: losing the focus, and a pause during
// which the key is let go.
TEST_F(VersusInput, AChargeHeldWhileTheGameIsLeftFiresNothing) {
    const InputButton& fire = Input::Keys()[Key::Space];
    Join(0, Source::Keyboard, fire);
    StartMatch(2);
    // Shared by both passes and not cleared between them, so the second check would also show a
    // late shot from the first.
    std::vector<int> players;
    const Connection fired =
        GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D& gun) { players.push_back(gun.PlayerIndex()); });
    for (const bool focusLost : {true, false}) {
        Set(fire, true);
        RunSeconds(0.4);
        if (focusLost) {
            Application::Get().SetFocus(false); // lets go of every key
            RunSeconds(0.5);
            Application::Get().SetFocus(true);
            EXPECT_EQ(players, Players{}) << "focus lost";
            EXPECT_EQ(Gun(0).DebugCharge01(), 0);
        } else {
            Application::Get().pauseChanged.Emit(true);
            // The release arrives between the two pause signals. The charge must be dropped, not
            // fired when the game resumes.
            Set(fire, false);
            RunSeconds(0.5);
            Application::Get().pauseChanged.Emit(false);
            EXPECT_EQ(players, Players{}) << "sent away";
        }
    }
    // Shows that the key still drives gun 0. Without this, a dead control would pass the checks
    // for silence above.
    EXPECT_EQ(FiredBy(fire), Players{0});
}

// The expected parry key depends on the fire key taken: player 2, firing with E, is left with no
// parry key, while player 3, firing with O, has I.
TEST_F(VersusInput, NobodysFireKeyIsAlsoAParryKey) {
    for (int player = 0; const Key key : {Key::W, Key::LeftShift, Key::E, Key::O})
        Join(player++, Source::Keyboard, Input::Keys()[key]);
    StartMatch(4);
    // Reads the bindings from the live gun, so it works after StartMatch. The lists hold pointers,
    // and the comparison is by identity of the key.
    const auto parryKeysOf = [](int player) { return Gun(player).Object().Get<PlayerInput>()->Parry().Controls(); };
    EXPECT_EQ(parryKeysOf(0), std::vector{&Input::Keys()[Key::LeftCtrl]});
    EXPECT_EQ(parryKeysOf(1), std::vector{&Input::Keys()[Key::RightShift]});
    EXPECT_TRUE(parryKeysOf(2).empty());
    EXPECT_EQ(parryKeysOf(3), std::vector{&Input::Keys()[Key::I]});
}

// A pad with another name must not take over the lost pad's gun, while a pad with the old name
// must get it back without a new Join.
TEST_F(VersusInput, APadThatComesBackInMidRoundDrivesItsOwnGun) {
    const InputButton& south = PlugPad();
    Join(1, Source::Gamepad, south);
    StartMatch(2);
    Input::Get().DisconnectGamepad(south.device->id);
    RunSeconds(0.5);
    const InputButton& stranger = *Input::FindDevice(Input::Get().ConnectGamepad("another pad"))->Find("buttonSouth");
    EXPECT_EQ(FiredBy(stranger), Players{});
    EXPECT_EQ(FiredBy(PlugPad()), Players{1});
}

// Plays two matches with player 0's pad missing. In the first, Space is free and becomes player
// 0's key; in the second, player 1 holds Space, so player 0 has no control until the pad returns.
TEST_F(VersusInput, ALostPadFallsBackToItsDefaultKeyUnlessAnotherPlayerHoldsThat) {
    const InputButton& south = PlugPad();
    Join(0, Source::Gamepad, south);
    Join(1, Source::Keyboard, Input::Keys()[Key::A]);
    Input::Get().DisconnectGamepad(south.device->id);
    StartMatch(2);
    // The message counts players from one, so "player 1" is index 0.
    EXPECT_EQ(TakeLogged("Input for player 1 disconnected"), 1);
    EXPECT_EQ(FiredBy(Input::Keys()[Key::Space]), Players{0});

    // Player 0 is not joined again: the pad assignment from the first match has to survive for the
    // last check to hold.
    Join(1, Source::Keyboard, Input::Keys()[Key::Space]);
    StartMatch(2);
    EXPECT_EQ(TakeLogged("Input for player 1 disconnected"), 1);
    EXPECT_EQ(FiredBy(Input::Keys()[Key::Space]), Players{1});
    EXPECT_EQ(FiredBy(PlugPad()), Players{0});
}

class PauseMenu : public VersusTest {
protected:
    // Looks the menu up on the match's own object, so it needs a started match.
    static bool IsOpen() { return Match().Object().Get<VersusPauseMenu2D>()->IsOpen(); }
};

TEST_F(PauseMenu, StopsTheFightOnlyWhileARoundIsLive) {
    StartMatch(2);
    Tap(Key::Escape);
    EXPECT_TRUE(IsOpen() && Gun(0).ControlsLocked());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(FiredBy(Input::Keys()[Key::Space]), Players{});

    // The menu has to answer keys while the time scale is 0, so its navigation cannot wait for
    // scaled time.
    Tap(Key::DownArrow);
    Tap(Key::Enter);
    // False for the whole expression means that both parts are false: the menu is closed and the
    // gun is unlocked.
    EXPECT_FALSE(IsOpen() || Gun(0).ControlsLocked());
    EXPECT_EQ(Time::Scale(), 1);

    // Once the round is won, Escape must leave the menu shut.
    Win(0);
    Tap(Key::Escape);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PauseMenu, EscapeClosesTheSettingsFirst) {
    StartMatch(2);
    Tap(Key::Escape);
    RunSeconds(0.4);
    Click("Settings");
    RunSeconds(0.5);
    // Stops the test here if nothing is selected, because the next line dereferences the
    // selection.
    ASSERT_TRUE(UiEvents::Selected());
    EXPECT_TRUE(UiEvents::Selected()->Get<Slider>());

    // The first Escape goes back from the settings to the pause menu with "Continue" selected, and
    // the second closes the menu.
    Tap(Key::Escape);
    RunSeconds(0.5);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(UiEvents::Selected(), &Named("Continue"));
    Tap(Key::Escape);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PauseMenu, AFireKeyNeverPressesThePauseButton) {
    StartMatch(2);
    Win(0);
    RunSeconds(0.5);
    // Clicked between rounds, when the menu does not open. If the click left the button focused,
    // Space in the next round could press it instead of just firing gun 0.
    Click("PauseButton");
    RunToNextRound();
    EXPECT_EQ(FiredBy(Input::Keys()[Key::Space]), Players{0});
    EXPECT_FALSE(IsOpen());
}

TEST_F(PauseMenu, AMouseClickOnItsButtonsFiresNoGun) {
    const InputButton& click = Input::Pointer()[MouseButton::Left];
    Join(0, Source::Mouse, click);
    StartMatch(2);
    RunSeconds(0.5);
    int shots = 0;
    const Connection fired = GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D&) { ++shots; });
    const auto pointAt = [this](Vec2 point) {
        // The move is posted first and frames are run, so the pointer is in place before a press
        // that follows.
        Input::Get().PostMousePosition(point);
        RunFrames();
    };
    const auto centreOf = [](std::string_view name) { return Named(name).Get<UiRect>()->ScreenRect().Center(); };

    pointAt(centreOf("PauseButton"));
    Tap(click);
    // The later steps rely on the menu really opening and closing, so these checks end the test on
    // failure.
    ASSERT_TRUE(IsOpen());
    RunSeconds(0.4);
    pointAt(centreOf("Continue"));
    Tap(click);
    ASSERT_FALSE(IsOpen());
    // Pressed on the button and let go in the arena, it is still the button's press.
    pointAt(centreOf("PauseButton"));
    Set(click, true);
    pointAt(Screen::Size() / 2);
    RunSeconds(0.3);
    Set(click, false);
    RunSeconds(0.5);
    EXPECT_EQ(shots, 0);

    // The pointer still rests in the middle of the screen. One shot here proves that the button is
    // a working fire control and that the zero above came from the menu.
    Tap(click);
    RunFrames();
    EXPECT_EQ(shots, 1);
}

TEST_F(PauseMenu, ItsButtonLeavesTheScoresUncoveredOnAPhone) {
    SwitchToPhone();
    // Four players are needed for the label PlayerScore_P4, which is compared below.
    StartMatch(4);
    RunSeconds(0.5);
    const Rect button = Named("PauseButton").Get<UiRect>()->ScreenRect();
    EXPECT_VEC_NEAR(button.Size(), (Vec2{76, 48}), 0.1f);
    EXPECT_FALSE(button.Overlaps(Named("PlayerScore_P4").Get<UiRect>()->ScreenRect()));
}

TEST_F(PauseMenu, ARestartWhoseFightersCannotBeBuiltComesBackToTheMenu) {
    StartMatch(2);
    Tap(Key::Escape);
    RunSeconds(0.4);
    // Connected after the first match is up, so that one is built normally and the restarted arena
    // gets the throwing template. Other scenes pass through untouched, which lets the main menu
    // load afterwards.
    const Connection loaded = World::Get().sceneLoaded.Connect([](const std::string& scene) {
        if (scene != Core::ArenaSceneName) return;
        Match().playerTemplate = []() -> SceneObject& { throw ContentError("A sprite is missing."); };
    });
    Click("Restart");
    ASSERT_TRUE(RunUntil([] { return World::Get().SceneName() == Core::MainMenuSceneName; }, 5));
    EXPECT_EQ(TakeLogged("A sprite is missing."), 1);
    RunSeconds(1);
    EXPECT_TRUE(World::Find("BtnCampaign"));
    // The pause menu had set the scale to 0, and the way back through the failed restart must undo
    // that.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PauseMenu, ARestartThatCannotLoadLeavesTheMenuOpenAndUsable) {
    StartMatch(2);
    Tap(Key::Escape);
    RunSeconds(0.4);
    // Takes the arena out of the live catalog, after the first match has loaded it, so that the
    // restart has nothing to load.
    const_cast<Catalog*>(SceneLoader::Get().CurrentCatalog())->sceneBundles.erase(Core::ArenaSceneName);
    Click("Restart");
    RunSeconds(1);
    EXPECT_EQ(TakeLogged("The content scene load failed"), 1);
    // The failed load must leave the pause as it was, menu open and time stopped, and "Continue"
    // must still end it.
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Time::Scale(), 0);
    Click("Continue");
    RunSeconds(0.4);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Time::Scale(), 1);
}

class Standings : public VersusTest {
protected:
    // Plays one round that player 1 wins and waits for the standings. With standingsRoundCount at
    // 0, a single win is enough to bring them up.
    void ReachStandings() {
        Join(0, Source::Keyboard, Input::Keys()[Key::A]);
        Join(1, Source::Mouse, Input::Pointer()[MouseButton::Right]);
        StartMatch(2, [](RoundManager2D& match) { match.standingsRoundCount = 0; });
        Win(1);
        ASSERT_TRUE(RunUntil([] { return Match().IsStandingsVisible(); }));
    }
    // Being visible and taking input are separate states, so a test that makes a choice waits here
    // after ReachStandings.
    void WaitUntilArmed() {
        ASSERT_TRUE(RunUntil([] { return Match().IsStandingsInputReady(); }, 1));
    }
};

// Walks through the arming rule: a held control keeps the standings unarmed, letting go arms them,
// and losing the focus disarms them until it returns.
TEST_F(Standings, TakeNoChoiceUntilEveryoneHasLetGo) {
    ReachStandings();
    const InputButton& fire = Input::Keys()[Key::A];
    EXPECT_EQ(Time::Scale(), 0);
    RunSeconds(0.75);
    Click("Continue");
    Set(fire, true);
    RunSeconds(2);
    EXPECT_FALSE(Match().IsStandingsInputReady());
    // Two labels joined: "P2" for the winner, player index 1, and "1" for the one stage won.
    EXPECT_EQ(TextOf("Player") + TextOf("StageWins"), "P21");

    Set(fire, false);
    WaitUntilArmed();
    Application::Get().SetFocus(false);
    RunFrames();
    EXPECT_FALSE(Match().IsStandingsInputReady());
    Application::Get().SetFocus(true);
    WaitUntilArmed();
    // A tap of player 1's mouse control neither makes a choice nor disarms the standings.
    Tap(Input::Pointer()[MouseButton::Right]);
    EXPECT_TRUE(Match().IsStandingsInputReady());

    // Holding the fire key for a second leaves the standings up. The match goes on after the
    // release.
    Set(fire, true);
    RunSeconds(1);
    EXPECT_TRUE(Match().IsStandingsVisible());
    Set(fire, false);
    RunToNextRound();
    EXPECT_EQ(TextOf("PlayerScore_P2"), "P2   1");
    EXPECT_TRUE(World::Find("VersusGroupProgress"));
}

TEST_F(Standings, TheMenuButtonEndsTheMatchAndFreesTheControls) {
    ReachStandings();
    WaitUntilArmed();
    // The arrow moves the choice to the menu button, and player 0's own fire key confirms it.
    Tap(Key::RightArrow);
    Tap(Key::A);
    ASSERT_TRUE(RunUntil([] { return World::Get().SceneName() == Core::MainMenuSceneName; }));
    // Leaving for the menu must release the control assignment and restart the time that the
    // standings had stopped.
    EXPECT_FALSE(Core::GameConfig::GetLocalPlayerInputAssignment(0).IsAssigned());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Standings, TheMatchGoesOnIfTheMenuCannotBeLoaded) {
    ReachStandings();
    WaitUntilArmed();
    const Catalog* catalog = SceneLoader::Get().CurrentCatalog();
    // Erased once the standings are up, so the failure hits the choice of the menu button. The
    // match then has to carry on with its controls intact.
    const_cast<Catalog*>(catalog)->sceneBundles.erase(Core::MainMenuSceneName);
    Tap(Key::RightArrow);
    Tap(Key::A);
    RunToNextRound();
    EXPECT_EQ(TakeLogged("The content scene load failed"), 1);
    EXPECT_EQ(FiredBy(Input::Keys()[Key::A]), Players{0});
}

TEST_F(Standings, AndTheScoresFindACanvasWithoutTheCampaignsLabel) {
    Join(0, Source::Keyboard, Input::Keys()[Key::A]);
    Join(1, Source::Keyboard, Input::Keys()[Key::S]);
    StartMatch(2, [](RoundManager2D& match) {
        match.standingsRoundCount = 0;
        // With hudText null, the scores and the overlay have to find their canvas some other way.
        match.hudText = nullptr;
    });
    Win(0);
    ASSERT_TRUE(RunUntil([] { return Match().IsStandingsVisible(); }));
    WaitUntilArmed();
    // The players hold A and S here, so Enter confirms without being anyone's fire key.
    Tap(Key::Enter);
    RunToNextRound();
    EXPECT_EQ(TextOf("PlayerScore_P1"), "P1   1");
    EXPECT_TRUE(World::Find("VersusGroupProgress"));
}

TEST_F(Standings, TheMatchGoesOnIfTheOverlayIsLost) {
    ReachStandings();
    // With the overlay gone there is nothing to confirm, and the next round must start without a
    // press.
    Named("VersusStandingsOverlay").Destroy();
    RunToNextRound();
    Win(0);
    // Two rounds: the one won by player 1 in ReachStandings and the one just won by player 0.
    EXPECT_EQ(Match().CompletedVersusRounds(), 2);
}

} // namespace
} // namespace Wexmoral::TwoD
