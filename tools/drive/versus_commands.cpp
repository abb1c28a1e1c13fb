/*
 * Starts local versus matches and plays them with random presses of the fire control. StartMatch
 * waits for the start-up to settle, writes the mode, player count and input assignments into
 * GameConfig, then loads the arena; the three versus commands differ only in the join function
 * they hand it. Brawl needs a match that is already running. It gives each player a Brawler, which
 * looks up that player's assignment in GameConfig and presses whatever device and control it
 * names.
 */
#include "arena/maps/arena_map_manager.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "commands.h"
#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "hands.h"
#include "versus/round_manager.h"

namespace Wexmoral::Drive::Commands {
namespace {

namespace GameConfig = Core::GameConfig;
using Source = Core::LocalPlayerInputSource;

void JoinOnKeys(Driver&, int player) {
    // Indexed by player, so it must hold at least as many keys as a match can have players; player
    // 2 joins on D.
    constexpr Key Keys[] = {Key::A, Key::S, Key::D, Key::F};
    GameConfig::TryAssignLocalPlayerInput(player, Source::Keyboard, Input::Keys().id,
                                          Input::Keys()[Keys[player]].Path());
}

void JoinOnMixedDevices(Driver& driver, int player) {
    const auto assign = [&](Source source, const InputButton& button) {
        GameConfig::TryAssignLocalPlayerInput(player, source, button.device->id, button.Path());
    };
    // On a phone the players all get the same touch control; Brawler tells them apart by where the
    // finger lands.
    if (Application::IsPhone()) return assign(Source::Touchscreen, *Input::Fingers().touches.front().press);
    switch (player) {
        case 0: return assign(Source::Keyboard, Input::Keys()[Key::Space]);
        case 1: return assign(Source::Gamepad, *PlugPad(driver, 1).Find("buttonSouth"));
        case 2: return assign(Source::Mouse, Input::Pointer()[MouseButton::Left]);
        default: return assign(Source::Keyboard, Input::Keys()[Key::P]);
    }
}

/// A player who holds the fire control for a while, lets go, and holds it again.
class Brawler {
public:
    explicit Brawler(int playerIndex) : player(playerIndex) {}

    void Play(RandomStream& random) {
        // A draw of n lasts n calls: after 4, three calls return here and the fourth toggles. The
        // count starts at 0, so the first call presses at once.
        if (--framesLeft > 0) return;
        // held is still the old state here: a player about to let go draws the short pause, one
        // about to press draws the longer hold.
        framesLeft = held ? random.Int(2, 12) : random.Int(4, 40);
        SetHeld(!held);
    }

    void SetHeld(bool down) {
        // Input is posted only on a change, so letting go repeatedly is harmless.
        if (std::exchange(held, down) == down) return;
        const auto assignment = GameConfig::GetLocalPlayerInputAssignment(player);
        if (Application::IsPhone()) {
            // Each player has a finger id of their own, the same for touch and release, so that
            // holds can overlap.
            const std::int64_t finger = FirstFinger + player;
            return down ? Input::Get().PostTouchBegin(finger, TouchPoint())
                        : Input::Get().PostTouchEnd(finger, TouchPoint());
        }
        const InputDevice* device = Input::FindDevice(assignment.deviceId);
        if (const InputButton* button = device ? device->Find(assignment.controlPath) : nullptr)
            SetButton(*button, down);
    }

private:
    static constexpr int FirstFinger = 100;

    /// Somewhere in the player's touch zone, clear of the pause button.
    Vec2 TouchPoint() const {
        const auto* controls = World::FindFirst<TwoD::MobileTouchControls2D>();
        for (const Vec2 share :
             {Vec2{0.1f, 0.2f}, {0.9f, 0.2f}, {0.1f, 0.8f}, {0.9f, 0.8f}, {0.1f, 0.5f}, {0.9f, 0.5f}}) {
            // The shares scale with the screen: on 1000 by 500, {0.1, 0.2} is the point (100,
            // 100). The first one that the controls give to this player wins.
            const Vec2 point = share * Screen::Size();
            if (controls && controls->PlayerAtScreenPosition(point) == player) return point;
        }
        return {};
    }

    int player;
    int framesLeft = 0;
    bool held = false;
};

void StartMatch(Driver& driver, Arguments& arguments, void (*join)(Driver&, int)) {
    const int playerCount = arguments.Integer(GameConfig::MinVersusPlayers, GameConfig::MaxLocalPlayers);
    const int map = arguments.Remaining() > 0 ? arguments.Integer(0, TwoD::MapRotation::MapCount - 1) : 0;
    // Checked before any waiting or change to the configuration, so a refused map leaves the
    // session as it was.
    if (!TwoD::MapRotation::IsVersusMapEligible(map, playerCount))
        throw CommandError("that many do not play versus on that map");
    const auto settled = [] { return !World::Find("Bootstrap") && !Core::SceneRouter::IsLoading(); };
    driver.WaitUntil(settled, Driver::DefaultTimeout, "the start-up");

    GameConfig::SetMode(Core::GameMode::LocalVersus);
    GameConfig::SetPlayerCount(playerCount);
    // Both resets must come before the joins, or they would wipe the assignments just made.
    GameConfig::ResetLocalInputAssignments();
    GameConfig::ResetLocalSpawnSelections();
    for (int player = 0; player < playerCount; ++player) join(driver, player);
    TwoD::ArenaMapManager2D::ResetRotation(map);
    Core::SceneRouter::Load(Core::ArenaSceneName);
    // The scene must have finished loading and the first player must exist, so a following command
    // finds a match to act on.
    driver.WaitUntil([&] { return settled() && World::Find("Player2D_1"); }, Driver::DefaultTimeout, "the match");
}

} // namespace

void Versus(Driver& driver, Arguments& arguments) {
    StartMatch(driver, arguments, JoinOnKeys);
}
void VersusMixed(Driver& driver, Arguments& arguments) {
    StartMatch(driver, arguments, JoinOnMixedDevices);
}
void VersusDefaults(Driver& driver, Arguments& arguments) {
    // Joins nobody, which leaves the assignments as the reset in StartMatch made them.
    StartMatch(driver, arguments, [](Driver&, int) {});
}

void Brawl(Driver& driver, Arguments& arguments) {
    const double seconds = arguments.Seconds();
    // Without a round count this is 0, and the seconds are the playing time; with one, they are
    // the time limit for reaching it.
    const int rounds = arguments.Remaining() > 0 ? arguments.Integer(1, std::numeric_limits<short>::max()) : 0;
    const Ref match = World::FindFirst<TwoD::RoundManager2D>();
    if (!match) throw CommandError("no match is running");

    std::vector<Brawler> brawlers;
    for (int player = 0; player < GameConfig::VersusPlayerCount(); ++player) brawlers.emplace_back(player);
    const auto letGo = [&] {
        for (Brawler& brawler : brawlers) brawler.SetHeld(false);
    };
    const auto play = [&] {
        if (match->IsStandingsInputReady()) ClickAt(driver, ScreenCenterOf(*World::Find("Continue")));
        // Controls are let go while the standings show; each Brawler keeps its remaining count and
        // goes on from there afterwards.
        if (match->IsStandingsVisible()) return letGo();
        for (Brawler& brawler : brawlers) brawler.Play(driver.random);
    };

    if (rounds == 0) {
        driver.Repeat(seconds, play);
    } else {
        // Counted from the rounds already completed: after 3, asking for 2 more plays until 5.
        const int goal = match->CompletedVersusRounds() + rounds;
        const auto playUntilGoal = [&] {
            play();
            return match->CompletedVersusRounds() >= goal;
        };
        driver.WaitUntil(playUntilGoal, seconds, fmt::format("the end of round {}", goal));
    }
    // Nobody may be left holding a control when the command ends; the step after it runs the game
    // on with the releases posted.
    letGo();
    driver.Step();
}

} // namespace Wexmoral::Drive::Commands
