/*
 * Plays a campaign level in the real arena for the campaign tests. Play runs the usual path:
 * Select sets progress and mode and starts the game on first use, EnterArena loads the scene, and
 * Start waits for the prompt and holds fire until play begins. Further helpers defeat fighters,
 * post input and answer the result. The director and the fighters are looked up afresh on each
 * call, since a scene load may replace them.
 */
#pragma once

#include "campaign/director/campaign_manager.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/session/game_config.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/selectable.h"
#include "support/game_test.h"

namespace Wexmoral::TwoD {

/// The real game, in the arena, with a campaign level.
class DirectorTest : public GameTest {
protected:
    using State = CampaignFlowState;

    // Belongs before the first Select: the engine restarts here, but `started` stays as it is, so
    // a game that was already running would not be started again.
    void UsePhone() {
        options.phone = true;
        options.screenSize = App::DefaultPhoneSize;
        RestartEngine();
    }

    /// As a player who has just reached that level.
    void Select(int chapter, int level) {
        if (!std::exchange(started, true)) StartGame(switches);
        ASSERT_TRUE(Core::CampaignLoadoutConfig::SetProgressForDebug(chapter, level));
        Core::GameConfig::SetMode(Core::GameMode::Campaign);
        Core::GameConfig::SetPlayerCount(1);
    }

    void EnterArena() {
        LoadScene(Core::ArenaSceneName);
        RunFrames(2);
    }

    void Open(int chapter, int level) {
        Select(chapter, level);
        EnterArena();
    }

    /// Holds for long enough to pass the tutorial too.
    void Start() {
        ASSERT_TRUE(RunUntil([] { return Director().AwaitingStartInput(); }));
        RunFrames(2);
        SetFire(true);
        ASSERT_TRUE(Reaches(State::Playing));
        SetFire(false);
    }

    void Play(int chapter, int level) {
        Open(chapter, level);
        Start();
    }

    static CampaignManager2D& Director() { return *Ref(World::FindFirst<CampaignManager2D>(Search::IncludeInactive)); }
    static GunPlayer2D& Player() { return *Ref(Director().CurrentPlayer()); }

    static std::vector<GunPlayer2D*> Enemies() {
        // A new list without the dead, so DefeatEnemies can walk it while fighters die.
        std::vector<GunPlayer2D*> guns = GunPlayer2D::ActiveInstances();
        std::erase_if(guns,
                      [](GunPlayer2D* gun) { return gun == Director().CurrentPlayer() || gun->Health().IsDead(); });
        return guns;
    }

    static void Defeat(GunPlayer2D& gun) { gun.Health().DefeatForDebug(Vec2::Up); }
    static void DefeatEnemies() {
        for (GunPlayer2D* enemy : Enemies()) Defeat(*enemy);
    }

    [[nodiscard]] bool Reaches(State state) {
        return RunUntil([=] { return Director().FlowState() == state; });
    }
    [[nodiscard]] bool ReachesMenu() {
        return RunUntil([] { return World::Get().SceneName() == Core::MainMenuSceneName; });
    }

    void SetKey(Key key, bool down) {
        Input::Get().PostButton(Input::Keys().id, static_cast<int>(key), down);
        // The frame lets the game see this change before the next one, so Tap is a press and a
        // release in turn.
        RunFrames();
    }
    void Tap(Key key) {
        SetKey(key, true);
        SetKey(key, false);
    }

    /// A key, or on a phone a finger.
    void SetFire(bool down) {
        if (!options.phone) return SetKey(Key::J, down);
        const Vec2 point{100, 300};
        down ? Input::Get().PostTouchBegin(1, point) : Input::Get().PostTouchEnd(1, point);
        RunFrames();
    }

    /// Waits for the result, and answers it.
    void Continue() {
        ASSERT_TRUE(Reaches(State::Result));
        RunFrames(2);
        // The answer must be a press made after the result is up, and it takes effect on release.
        SetFire(true);
        SetFire(false);
    }

    void Press(std::string_view buttonName, double afterSeconds = 1) {
        // Waits first, because a screen that has just opened may not take presses yet.
        RunSeconds(afterSeconds);
        Ref(World::Find(buttonName))->Get<Button>()->Press();
    }

    /// Those that the game starts with.
    Core::BuildSwitches switches;

private:
    bool started = false;
};

} // namespace Wexmoral::TwoD
