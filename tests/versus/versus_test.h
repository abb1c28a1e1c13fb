/*
 * Gives the versus tests a running game with short ways to start a match, reach fighters and scene
 * objects, end rounds and press controls. StartMatch comes before the helpers that look up the
 * manager or a gun, since these live in the arena scene. Input is posted as device events and
 * takes effect as frames run, so it passes through the same path as a player's.
 */
#pragma once

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "core/session/game_config.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "support/game_test.h"
#include "versus/round_manager.h"

namespace Wexmoral::TwoD {

/// The real game, from its main menu into a versus match.
class VersusTest : public GameTest {
protected:
    using Source = Core::LocalPlayerInputSource;

    void SetUp() override { StartGame(); }

    void SwitchToPhone() {
        options.phone = true;
        options.screenSize = {390, 844};
        RestartEngine();
        StartGame();
    }

    static void Join(int player, Source source, const InputButton& button) {
        // Claims have to be made before StartMatch if the fighters are to start with them.
        ASSERT_TRUE(Core::GameConfig::TryAssignLocalPlayerInput(player, source, button.device->id, button.Path()));
    }

    /// `configure` sees the manager before its first frame.
    void StartMatch(int playerCount, const std::function<void(RoundManager2D&)>& configure = {}) {
        Core::GameConfig::SetPlayerCount(playerCount);
        // The connection lasts until this function returns, so `configure` hears of this load and
        // not of later ones.
        const Connection loaded = World::Get().sceneLoaded.Connect([&](const std::string&) {
            if (configure) configure(Match());
        });
        LoadScene(Core::ArenaSceneName);
        RunFrames(2);
    }

    static RoundManager2D& Match() { return *Ref(World::FindFirst<RoundManager2D>()); }
    static SceneObject& Named(std::string_view name) { return *Ref(World::Find(name)); }
    static const std::string& TextOf(std::string_view name) { return Named(name).Get<Label>()->text; }
    // Players count from 0 here but from 1 in object names, so Gun(0) is Player2D_1.
    static GunPlayer2D& Gun(int player) { return *Named("Player2D_" + std::to_string(player + 1)).Get<GunPlayer2D>(); }
    static void Kill(int player) { Gun(player).Health().DefeatForDebug(Vec2::Up); }

    // The others fall with no frame between them; the match counts the survivors only in the
    // frames run afterwards.
    void Win(int winner) {
        for (int player = 0; player < Core::GameConfig::VersusPlayerCount(); ++player) {
            if (player != winner) Kill(player);
        }
        RunFrames(2);
    }
    void RunToNextRound() {
        ASSERT_TRUE(RunUntil([] { return Match().IsRoundLive(); }));
    }

    // Frames run after each change, so a tap is seen as a press and then a release, not as both at
    // once.
    void Set(const InputButton& button, bool down) {
        Input::Get().PostButton(button.device->id, button.code, down);
        RunFrames();
    }
    void Tap(const InputButton& button) {
        Set(button, true);
        Set(button, false);
    }
    void Tap(Key key) { Tap(Input::Keys()[key]); }
    void Click(std::string_view name) {
        Input::Get().PostMousePosition(Named(name).Get<UiRect>()->ScreenRect().Center());
        Tap(Input::Pointer()[MouseButton::Left]);
    }

    /// The players whose guns a tap of that control fires.
    std::vector<int> FiredBy(const InputButton& button) {
        std::vector<int> players;
        // Still connected during the second at the end, so a gun that fires late is listed too,
        // and one that fires twice appears twice.
        const Connection fired =
            GunPlayer2D::AnyPlayerShotFired.Connect([&](GunPlayer2D& gun) { players.push_back(gun.PlayerIndex()); });
        Tap(button);
        RunFrames();
        // What the tap left in the arena is removed, so that it does not disturb the next tap.
        RoundManager2D::CleanupTransientObjects();
        RunSeconds(1);
        return players;
    }
};

} // namespace Wexmoral::TwoD
