/*
 * Runs one routine that prepares a level ahead of time, and gives up whatever is finished when
 * asked. The routine sets levelWithMap once the map stands, then fills the enemies list, so a Take
 * midway yields a map with a shorter list. Begin, Take and Cancel stop the routine before they
 * empty those members, so it cannot add to them afterwards.
 */
#include "campaign/director/next_level_preload.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/enemy_spawning.h"
#include "campaign/director/gun_readiness.h"
#include "combat/fighter/gun_player.h"
#include "engine/content/content.h"

namespace Wexmoral::TwoD {

void NextLevelPreload::Begin(int level) {
    Cancel();
    routine = run.director.StartRoutine(Preload(level));
}

Routine NextLevelPreload::Preload(int level) {
    co_await NextFrame();
    const CampaignLevel2D record = run.loader.GetLevel(level);
    run.loader.SetMapContext(record);
    if (!run.stage.mapManager->PreloadMapForSlideByIndex(record.mapIndex, run.loader.SpawnPoints(),
                                                         ParticipantCount(record))) {
        co_return;
    }
    // Set before the pictures and enemies, so the map can be taken while they are still on their
    // way. After a failed map it stays empty and Take returns nothing.
    levelWithMap = level;

    std::vector<std::string> unread = EnemyPicturesOf(record);
    std::erase_if(unread, [](const std::string& picture) { return Content::Get().IsCached<const Sprite>(picture); });
    enemyPictures.Start(std::move(unread));
    while (!enemyPictures.IsReady()) co_await NextFrame();
    // Until the first of each kind has taken them.
    const std::vector<SpritePtr> read = enemyPictures.Finish();

    const Vec2 offset{run.stage.mapManager->SlideDistance(), 0};
    // The list's size is also the index of the next enemy: with one of three built, index 1
    // follows.
    while (enemies.size() < record.enemies.size()) {
        co_await NextFrame();
        try {
            enemies.emplace_back(run.actors.SpawnEnemy(record, enemies.size(), offset));
        } catch (const ContentError& error) {
            // The slide spawns the rest itself, and leaves the level when it cannot either.
            Log::Warning("[CampaignManager2D] Stopped preloading the enemies of level {}: {}", level, error.what());
            co_return;
        }
    }
}

std::optional<std::vector<Ref<GunPlayer2D>>> NextLevelPreload::Take(int level) {
    if (levelWithMap != level) {
        Cancel();
        return std::nullopt;
    }
    routine.Stop();
    levelWithMap.reset();
    // Emptying the members passes ownership on: a later Cancel finds no enemies to dismiss and no
    // map to drop.
    return std::exchange(enemies, {});
}

void NextLevelPreload::Cancel() {
    routine.Stop();
    for (GunPlayer2D* enemy : std::exchange(enemies, {})) {
        if (enemy) DismissGun(*enemy);
    }
    const bool hadMap = std::exchange(levelWithMap, std::nullopt).has_value();
    // When the whole scene goes, so does the map.
    if (hadMap && !run.director.Object().IsDoomed()) run.stage.mapManager->CancelPreloadedMapForSlide();
}

} // namespace Wexmoral::TwoD
