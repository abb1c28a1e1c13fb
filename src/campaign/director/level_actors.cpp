/*
 * Owns the list of the current level's guns, from spawning through the result to cleanup. A gun is
 * spawned frozen, and its death is connected to the level outcome, which later asks here who is
 * still alive. The player has to exist before any enemy, because each enemy's order refers to it.
 * SetCampaignLevelReady thaws or freezes them all together, EnterResultMotionState disarms them
 * once the level is decided, and CleanupLevelObjects empties the list for the next level.
 */
#include "campaign/director/level_actors.h"

#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/enemy_spawning.h"
#include "campaign/director/gun_readiness.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/projectiles/bullet.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "combat/weapon/weapon.h"
#include "core/progress/campaign_loadout_config.h"
#include "engine/scene/world.h"
#include "feel/effects/battle_feedback.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

// The only map index on which a campaign level starts the arena shrink.
constexpr int ShrinkingMapIndex = 10;

} // namespace

bool IsAlive(const GunPlayer2D* gun) {
    return gun && !gun->Health().IsDead();
}

GunPlayer2D* LevelActors::Player() const {
    return player;
}

bool LevelActors::IsPlayerAlive() const {
    return IsAlive(player);
}

// A reference whose gun is gone reads as null and counts as not alive, so destroyed enemies need
// no removal from the list.
int LevelActors::RemainingEnemies() const {
    return static_cast<int>(std::ranges::count_if(enemies, IsAlive));
}

// Returns a copy of the pointers, so callers can dismiss guns while walking it. The player's place
// is filled even when null and the nulls are erased afterwards. Dead guns that still exist stay
// in.
std::vector<GunPlayer2D*> LevelActors::All() const {
    std::vector<GunPlayer2D*> guns{player};
    guns.insert(guns.end(), enemies.begin(), enemies.end());
    std::erase(guns, nullptr);
    return guns;
}

// The map has to be built first, since that moves the spawn point used here. The player is
// configured before its signals are connected, so the refill of health does not reach the HUD
// handler.
void LevelActors::SpawnPlayer() {
    const SceneObject& spawn = *run.loader.SpawnPoints().front();
    SceneObject& object = Instantiate(run.stage.playerTemplate, spawn.Position(), spawn.Rotation());
    object.SetName("CampaignPlayer2D");
    player = object.Get<GunPlayer2D>();
    ConfigurePlayerForLevel();
    player->Health().died.Connect(run.director, [this](Health2D&, Vec2) { run.outcome.OnPlayerDied(); });
    // The run's status line shows the player's health.
    player->Health().healthChanged.Connect(run.director, [this](int) {
        if (run.IsRoguelike()) run.screens.UpdateHud();
    });
    MobileTouchControls2D::RegisterPlayerSpawn(*player, spawn.Position());
}

// Runs for a new player and again after a slide. It leaves the gun frozen; the level's start has
// to make it ready.
void LevelActors::ConfigurePlayerForLevel() {
    const CampaignLevel2D& level = run.loader.Record();
    player->Initialize(0, PlayerColor, CombatTeam2D::CampaignPlayerTeamId);
    player->SetVisualMirrored(false);
    player->Health().ConfigureShield(true, false, true);

    PowerupInventory2D& inventory = *player->Object().Get<PowerupInventory2D>();
    // Comes before any loadout is applied, as attachments given earlier would be subject to the
    // reset.
    inventory.ResetForRound();
    if (run.IsRoguelike()) {
        run.roguelike.ApplyRoguelikePlayerBonuses(true);
    } else {
        inventory.SetPowerupPickupEnabled(level.allowPowerupPickups);
        if (Core::CampaignLoadoutConfig::CanUseLoadoutInChapter(run.Chapter(), level.number)) {
            inventory.ApplyCampaignLoadout();
        } else {
            inventory.ApplyFixedCampaignLoadout(level.playerInitialAttachments);
        }
    }
    player->Object().Get<PlayerVisual2D>()->ClearTransientFeedback();
    player->Weapon().SetFiringSuppressed(false);
    run.debug.ApplyTo(*player);
    SetCampaignPlayerReady(*player, false);
}

// Counts list entries rather than living guns. The list's size is also the index of the next
// spawn: with one of three enemies adopted, SpawnEnemies goes on with indices 1 and 2.
bool LevelActors::HasAllEnemies() const {
    return enemies.size() >= run.loader.Record().enemies.size();
}

void LevelActors::SpawnEnemies(Vec2 offset) {
    while (!HasAllEnemies()) AdoptEnemy(SpawnEnemy(run.loader.Record(), enemies.size(), offset));
}

// Reads the player through its reference, so the player must exist. It does not touch the list,
// which lets an enemy of an upcoming level be built while the current one is still being played.
GunPlayer2D& LevelActors::SpawnEnemy(const CampaignLevel2D& level, std::size_t index, Vec2 offset) const {
    GunPlayer2D& enemy =
        SpawnCampaignEnemy({run.stage, run.enemyArchetypes, run.Chapter(), level, index, offset, *player});
    // A copy of the player's loadout that needs a reveal is handed over to the clone handling.
    if (level.enemies[index].CopiesPlayerLoadout() && run.clones.NeedsCloneReveal(level)) run.clones.Defer(enemy);
    return enemy;
}

void LevelActors::AdoptEnemy(GunPlayer2D& enemy) {
    enemies.emplace_back(enemy);
    enemy.Health().died.Connect(run.director,
                                [this](Health2D& dead, Vec2) { run.outcome.OnEnemyDied(dead.Object().Position()); });
}

void LevelActors::SetCampaignLevelReady(bool ready) {
    if (player) SetCampaignPlayerReady(*player, ready);
    if (ready) BeginCampaignShrinkIfNeeded();
    for (GunPlayer2D* enemy : enemies) {
        if (enemy) SetPreparedEnemyReady(*enemy, ready, run.loader.Record().immediateEnemyOpeningShot);
    }
}

void LevelActors::SetPlayerControlLocked(bool locked) {
    if (player) player->SetControlLocked(locked);
}

// Uses the shrink component already in the world, or creates one on an object of its own if there
// is none.
void LevelActors::BeginCampaignShrinkIfNeeded() const {
    const CampaignLevel2D& level = run.loader.Record();
    if (run.IsRoguelike() || level.mapIndex != ShrinkingMapIndex) return;
    ArenaShrink2D* shrink = World::FindFirst<ArenaShrink2D>();
    if (!shrink) shrink = &SceneObject::Create("ArenaShrink2D_Runtime").Add<ArenaShrink2D>();
    run.stage.mapManager->BeginVersusRound(shrink, ParticipantCount(level));
}

void LevelActors::EnterResultMotionState() {
    RepulsorParticleBurst2D::ClearAll();
    // A first-kill focus in progress keeps its slow motion; AdvanceLevel resets time after waiting
    // for the focus to end.
    if (!FirstKillFocus2D::IsActive()) SlowMotion2D::ResetToNormal();
    for (GunPlayer2D* gun : All()) CeaseFire(*gun);
}

void LevelActors::CleanupLevelObjects(bool preservePlayer) {
    BattleFeedback2D::Clear();
    Bullet2D::CleanupAllActiveBullets();
    RepulsorParticleBurst2D::ClearAll();
    for (GunPlayer2D* gun : All()) {
        if (!preservePlayer || gun != player) DismissGun(*gun);
    }
    // Emptied even when the player stays, because a leftover entry would count in HasAllEnemies
    // and shift the index of the next spawn.
    enemies.clear();
    if (!preservePlayer) player = nullptr;
}

} // namespace Wexmoral::TwoD
