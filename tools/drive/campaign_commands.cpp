#include "campaign/director/campaign_manager.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "commands.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "engine/scene/world.h"
#include "ui/foundation/scene_transition.h"

namespace Wexmoral::Drive::Commands {

namespace GameConfig = Core::GameConfig;

void Level(Driver& driver, Arguments& arguments) {
    namespace Progress = Core::CampaignProgressService;
    const int chapter = arguments.Integer(1, Progress::ChapterCount);
    const int level = arguments.Integer(1, Progress::MaxLevelForChapter(chapter));
    const bool intro = arguments.Remaining() > 0 && !arguments.OneOf({"intro"}).empty();

    const auto isSettled = [] {
        return !World::Find("Bootstrap") && !Core::SceneRouter::IsLoading() && !World::FindFirst<UI::SceneTransition>();
    };
    driver.WaitUntil(isSettled, Driver::DefaultTimeout, "the end of loading");
    if (!Progress::IsLevelUnlocked(chapter, level)) Core::CampaignLoadoutConfig::SetProgressForDebug(chapter, level);
    GameConfig::SetMode(Core::GameMode::Campaign);
    GameConfig::SetPlayerCount(1);
    GameConfig::SetSelectedCampaignChapter(chapter);
    GameConfig::SetSelectedCampaignLevel(level);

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
    const bool player = arguments.OneOf({"player", "enemies"}) == "player";
    const auto* director = World::FindFirst<TwoD::CampaignManager2D>();
    if (!director || director->FlowState() != TwoD::CampaignFlowState::Playing) {
        throw CommandError("no campaign level is being played");
    }
    for (const TwoD::GunPlayer2D* gun : TwoD::GunPlayer2D::ActiveInstances()) {
        if ((gun == director->CurrentPlayer()) == player) gun->Health().DefeatForDebug(Vec2::Up);
    }
    driver.Step();
}

} // namespace Wexmoral::Drive::Commands
