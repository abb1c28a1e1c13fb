/*
 * Opens a campaign level and ends fights by defeating one side directly instead of playing them.
 * Level waits for loading to settle, writes the choice into the game's configuration, loads the
 * arena and waits for a new director. Defeat and Win need such a director; Win also passes the
 * start gate and the result with presses on an empty part of the screen. The helpers look the
 * director up anew on each call, so none of them keeps a pointer across frames.
 */
#include "campaign/director/campaign_manager.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "commands.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "hands.h"
#include "ui/foundation/scene_transition.h"

namespace Wexmoral::Drive::Commands {
namespace {

using TwoD::CampaignFlowState;
namespace GameConfig = Core::GameConfig;
namespace Progress = Core::CampaignProgressService;

constexpr double PromptReadingTime = 0.5;

Vec2 EmptySpot() {
    return Screen::Size() / 4;
}

const TwoD::CampaignManager2D& Director() {
    const auto* director = World::FindFirst<TwoD::CampaignManager2D>();
    if (!director) throw CommandError("no campaign level is open");
    return *director;
}

void WaitForState(Driver& driver, CampaignFlowState state) {
    // Director throws inside the condition too, so a level that closes during the wait fails at
    // once instead of timing out.
    driver.WaitUntil([=] { return Director().FlowState() == state; }, Driver::DefaultTimeout, NameOf(state));
}

void DefeatSide(bool player) {
    if (Director().FlowState() != CampaignFlowState::Playing) throw CommandError("the level is not being played");
    for (const TwoD::GunPlayer2D* gun : TwoD::GunPlayer2D::ActiveInstances()) {
        // Comparing the two truths picks the side: with true only the player's gun matches, with
        // false every other active gun.
        if ((gun == Director().CurrentPlayer()) == player) gun->Health().DefeatForDebug(Vec2::Up);
    }
}

} // namespace

void Level(Driver& driver, Arguments& arguments) {
    const int chapter = arguments.Integer(1, Progress::ChapterCount);
    const int level = arguments.Integer(1, Progress::MaxLevelForChapter(chapter));
    // OneOf returns "intro" or throws, so the emptiness test is true for the one word that gets
    // through, and a misspelt word is an error.
    const bool intro = arguments.Remaining() > 0 && !arguments.OneOf({"intro"}).empty();

    const auto isSettled = [] {
        return !World::Find("Bootstrap") && !Core::SceneRouter::IsLoading() && !World::FindFirst<UI::SceneTransition>();
    };
    driver.WaitUntil(isSettled, Driver::DefaultTimeout, "the end of loading");
    // Progress is set only for a locked level, so that opening an unlocked one leaves it alone.
    if (!Progress::IsLevelUnlocked(chapter, level)) Core::CampaignLoadoutConfig::SetProgressForDebug(chapter, level);
    GameConfig::SetMode(Core::GameMode::Campaign);
    GameConfig::SetPlayerCount(1);
    GameConfig::SetSelectedCampaignChapter(chapter);
    GameConfig::SetSelectedCampaignLevel(level);

    // Taken before the load, because the old level's director would otherwise satisfy the wait
    // below at once. Where no level was open it is null from the start.
    const Ref<TwoD::CampaignManager2D> previous = World::FindFirst<TwoD::CampaignManager2D>();
    if (intro) {
        GameConfig::RequestFirstCampaignIntro();
        UI::SceneTransition::CreateAndStart(Core::ArenaSceneName);
    } else {
        Core::SceneRouter::Load(Core::ArenaSceneName);
    }
    driver.WaitUntil([&] { return !previous && World::FindFirst<TwoD::CampaignManager2D>(); }, Driver::DefaultTimeout,
                     "the level");
}

void Defeat(Driver& driver, Arguments& arguments) {
    DefeatSide(arguments.OneOf({"player", "enemies"}) == "player");
    driver.Step();
}

void Win(Driver& driver, Arguments& arguments) {
    for (int left = arguments.Integer(1, Progress::ChapterFourMaxLevel); left > 0; --left) {
        driver.WaitUntil([] { return Director().AwaitingStartInput(); }, Driver::DefaultTimeout, "the start gate");
        driver.Wait(PromptReadingTime);
        // The press is held until play begins. WaitUntil returns without a further frame, so
        // DefeatSide still finds the Playing state that it insists on.
        SetPointer(EmptySpot(), true);
        WaitForState(driver, CampaignFlowState::Playing);
        DefeatSide(false);
        SetPointer(EmptySpot(), false);

        WaitForState(driver, CampaignFlowState::Result);
        driver.Wait(PromptReadingTime);
        // Leaves the result, so that the next round can wait for its start gate.
        ClickAt(driver, EmptySpot());
    }
}

} // namespace Wexmoral::Drive::Commands
