/*
 * Holds the record of the level being played and builds a level from it: state reset, map,
 * fighters, pickups. The order matters, since the reset picks the record, the record picks the
 * map, and building the map moves the spawn points on which the player is placed. A failure in the
 * map or the fighters leads to AbortLevelLoadFailure and a false return, after which callers must
 * stop. The slide transition runs the same steps separately, so that the old map can stay in view.
 */
#include "campaign/director/level_loader.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_run.h"
#include "campaign/levels/campaign_level_generator.h"
#include "campaign/levels/roguelike_level_generator.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/combat_duel_filter.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "engine/content/content.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {
namespace {

struct SpawnPose {
    Vec2 position;
    float rotation;
};

// Poses that the spawn points hold until a map is built; the first faces right and belongs to the
// player.
constexpr std::array<SpawnPose, 4> FallbackSpawns = {
    {{{-5.45f, 0}, 0}, {{5.8f, -1.85f}, 180}, {{-5.4f, 2.35f}, -42}, {{5.4f, 2.35f}, 222}}};

} // namespace

LevelLoader::LevelLoader(CampaignRun& owner) : run(owner) {
    for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
        spawnPoints[i] = SceneObject::Create(fmt::format("CampaignSpawn_{}", i + 1));
        spawnPoints[i]->SetPose(FallbackSpawns[i].position, FallbackSpawns[i].rotation);
    }
}

// Takes any level number and changes nothing, so an upcoming level can be looked up while another
// is current.
CampaignLevel2D LevelLoader::GetLevel(int level) const {
    if (run.IsRoguelike()) return RoguelikeLevelGenerator2D::GetLevel(level, Core::RoguelikeRunConfig::Seed());
    return CampaignLevelGenerator2D::GetLevel(run.Chapter(), level);
}

bool LevelLoader::IsTournamentEncounter() const {
    return !run.IsRoguelike() && run.stage.mapManager->CurrentMapIndex() == TournamentMapIndex;
}

// FadeToLevel calls BuildLevel directly instead, because the transition is itself under way and
// must not be cancelled.
bool LevelLoader::LoadLevel(int level, bool trackProgress) {
    run.CancelPendingLevelFlow();
    run.SetFlowState(CampaignFlowState::Loading);
    return BuildLevel(level, trackProgress);
}

bool LevelLoader::BuildLevel(int level, bool trackProgress) {
    ResetLevelState(level, trackProgress, false);
    CombatDuelFilter2D::Clear();
    SetMapContext(*record);
    if (!run.stage.mapManager->BuildMapByIndex(record->mapIndex, spawnPoints, ParticipantCount(*record))) {
        Log::Error("[CampaignManager2D] Failed to load map template {} for level {}.", record->mapIndex, currentLevel);
        run.exit.AbortLevelLoadFailure();
        return false;
    }

    if (!SpawnFighters([this] {
            run.actors.SpawnPlayer();
            run.actors.SpawnEnemies(Vec2::Zero);
        })) {
        return false;
    }
    run.actors.SetCampaignLevelReady(false);
    BeginPickups();
    run.screens.UpdateHud();
    return true;
}

// Catches ContentError alone; other exceptions pass through. An enemy that fails to build is never
// adopted, but those adopted before it remain in the list.
bool LevelLoader::SpawnFighters(const std::function<void()>& spawn) {
    try {
        spawn();
        return true;
    } catch (const ContentError& error) {
        Log::Error("[CampaignManager2D] The fighters of level {} could not be built: {}", currentLevel, error.what());
        run.exit.AbortLevelLoadFailure();
        return false;
    }
}

void LevelLoader::ResetLevelState(int level, bool trackProgress, bool preservePlayer) {
    level = Clamp(level, 1, run.MaxLevel());
    // Compared before currentLevel is overwritten. The first load counts as a change even for
    // level 1, because there is no record yet. Restarting the same level does not.
    const bool levelChanged = !record || level != currentLevel;
    currentLevel = level;
    if (run.IsRoguelike()) Core::RoguelikeRunConfig::SetCurrentStage(level);
    // Replaced before the steps below, of which the music already reads the new record.
    record = GetLevel(level);
    // Progress is tracked only when the caller asks for it and the run is roguelike or a released
    // campaign.
    tracksProgress = trackProgress && (run.IsRoguelike() || run.IsReleasedCampaign());
    Core::GameConfig::SetSelectedCampaignLevel(level);

    run.clones.PrepareLevel(levelChanged);
    run.spectator.Clear();
    run.outcome.PrepareLevel();
    run.startGate.PrepareLevel(levelChanged);
    run.result.ClearInput();
    run.screens.ResetForLevel();
    run.actors.CleanupLevelObjects(preservePlayer);
    run.stage.powerupSpawner->StopSpawning();
    PlayCurrentCampaignMusic();
}

// Has to run before the map is built or prepared. The presentation level is the level's number in
// chapter one and 0 in the others.
void LevelLoader::SetMapContext(const CampaignLevel2D& level) const {
    ArenaMapManager2D& maps = *run.stage.mapManager;
    maps.SetCampaignLevelLayout(level.playerSpawnPosition, level.mechanicVariant);
    maps.SetCampaignBackgroundContext(run.Chapter(), level.number);
    maps.SetCampaignPresentationLevel(run.Chapter() == 1 ? level.number : 0);
}

void LevelLoader::BeginPickups() const {
    if (record->allowPowerupPickups) run.stage.powerupSpawner->BeginSpawning(run.stage.mapManager->PowerupSpawnArea());
}

void LevelLoader::PlayCurrentCampaignMusic() const {
    const bool roguelike = run.IsRoguelike();
    // A roguelike run passes neither a boss flag nor a level number, even if its record is a boss
    // level.
    GameplayAudio2D::PlayCampaignMusic(run.Chapter(), !roguelike && record->IsBossLevel(),
                                       record->mapIndex == TournamentMapIndex, roguelike ? 0 : currentLevel);
}

} // namespace Wexmoral::TwoD
