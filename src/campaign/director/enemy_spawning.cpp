/*
 * Turns one enemy entry of a level into a fighter standing in the arena. `SpawnCampaignEnemy`
 * copies the player's template, makes it a duelist or an ordinary enemy by adding a brain and
 * attachments, then adjusts its facing and portrait pose, and returns it not yet ready. The order
 * matters: the adjustments look for the brain, and the portrait fit starts from the body's present
 * pose. `EnemyPicturesOf` reads the same entries without spawning.
 */
#include "campaign/director/enemy_spawning.h"

#include "arena/mobile/mobile_arena_layout.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/gun_readiness.h"
#include "campaign/enemies/campaign_elite_shotgun_ai.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/campaign_mirror_boss_ai.h"
#include "campaign/enemies/enemy_archetype.h"
#include "campaign/enemies/enemy_variants.h"
#include "campaign/levels/portrait_openings.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/visuals/sage_identity_visual.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/progress/campaign_level_sequence.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {
namespace {

using enum CampaignEnemyType2D;

constexpr int EliteMaxHealth = 3;

// By enumerator, for the objects' names.
constexpr std::array TypeNames = {"Pistol",
                                  "TinyPistol",
                                  "GiantPistol",
                                  "Shotgun",
                                  "Melee",
                                  "Dagger",
                                  "Shield",
                                  "Sniper",
                                  "Bomber",
                                  "Grenade",
                                  "Turret",
                                  "Elite",
                                  "RetiredEnemyType12",
                                  "RetiredEnemyType13",
                                  "Laser",
                                  "Repulsor",
                                  "HeavyCore",
                                  "MirrorBoss",
                                  "EliteShotgun"};
constexpr std::array SizeNames = {"Medium", "Small", "Large", "ExtraLarge"};

/// In these levels every enemy opens turned towards the player.
bool EnemiesFacePlayer(int chapter, int level) {
    // Chapter four is matched by the level number as given, chapter three below by the source
    // number that the level sequence maps it to, so the two sets of numbers are not comparable.
    if (chapter == 4) return level == 2 || level == 3 || level == 5;
    if (chapter != 3) return false;
    const int source = Core::CampaignLevelSequence::GetSourceLevelNumber(chapter, level);
    return source == 13 || source == 14;
}

void MakeDuelist(SceneObject& actor, const CampaignEnemySpawn2D& spawn, const EnemyOrder& order) {
    actor.SetName(fmt::format("Boss_{:03}_{}", order.level.number, spawn.IsSage() ? "Sage" : "MirrorDuelist"));
    // A copying duelist takes what the player has mounted at this moment and ignores the record's
    // own list.
    const std::vector<PowerupType2D> attachments =
        spawn.CopiesPlayerLoadout() ? CopyMountedLoadout(order.player) : spawn.initialAttachments;
    // The enemy's index keeps the duelists of one level apart: index 2 gets `BossPlayerIndex + 2`.
    // A team of zero or less falls back to the common enemy team.
    actor.Add<CampaignMirrorBossAI2D>().Configure(
        &order.player, attachments, order.level.allowPowerupPickups,
        CampaignMirrorBossAI2D::BossPlayerIndex + static_cast<int>(order.index),
        spawn.teamId > 0 ? spawn.teamId : CombatTeam2D::CampaignEnemyTeamId, spawn.identityColor, spawn.IsSage());
    if (spawn.IsSage()) actor.Add<SageIdentityVisual2D>().Configure();
    if (spawn.CopiesPlayerLoadout()) {
        actor.GetOrAdd<PlayerFaceVisual2D>().Configure(Core::PlayerCosmeticConfig::SelectedFace(), false);
    }
}

void MakeOrdinaryEnemy(SceneObject& actor, const CampaignEnemySpawn2D& spawn, const EnemyOrder& order) {
    const CampaignLevel2D& level = order.level;
    // The normalised type drives the brain and the archetype. The name and the elite and
    // heavy-core tests below keep to the authored `spawn.type`, which normalising may have
    // replaced.
    const CampaignEnemyType2D type = CampaignEnemyVariants2D::NormalizeType(spawn.type);
    // Index 0 in level 12, with type value 3 and size value 0, becomes
    // `Enemy_12_1_Shotgun_Medium`.
    actor.SetName(fmt::format("Enemy_{}_{}_{}_{}", level.number, order.index + 1,
                              TypeNames.at(static_cast<int>(spawn.type)), SizeNames.at(static_cast<int>(spawn.size))));

    auto& brain = actor.Add<CampaignEnemyAI2D>();
    brain.Configure(type, spawn.size, &order.player, level.difficulty, order.archetypes.Of(type),
                    spawn.type == EliteShotgun ? EliteMaxHealth : 0);
    if (type == TinyPistol || EnemiesFacePlayer(order.chapter, level.number)) {
        // The enemy turns to where the player will start, converted and offset like its own
        // position, so both points lie in the same space. Without an authored start, the zero
        // point goes through the same conversion.
        const Vec2 playerSpawn = MobileArenaLayout2D::EncounterPosition(level.playerSpawnPosition.value_or(Vec2::Zero));
        brain.SetInitialFacingTowards(order.offset + playerSpawn);
    }
    if (spawn.teamId > 0) CombatTeam2D::GetOrAdd(actor).Assign(spawn.teamId);

    // An elite shotgun matches neither test below; its attachments go whole to
    // `ConfigureEliteBallistic`.
    const bool heavy = std::ranges::count(spawn.initialAttachments, PowerupType2D::HeavyCore) > 0;
    if (heavy && spawn.type == Shotgun) brain.ConfigureShotgunHeavyCoreUpgrade();
    if (heavy && spawn.type == Repulsor) brain.ConfigureRepulsorHeavyCoreUpgrade();
    if (spawn.type == EliteShotgun) {
        actor.Add<CampaignEliteShotgunAI2D>().ConfigureEliteBallistic(spawn.initialAttachments,
                                                                      level.allowPowerupPickups);
    }
}

void ApplyTournamentSpawnFacing(GunPlayer2D& gun, bool faceLeft) {
    // Duelists are given no `CampaignEnemyAI2D`, so their gun is mirrored directly and set to
    // rotation 0.
    if (auto* brain = gun.Object().Get<CampaignEnemyAI2D>()) return brain->SetTournamentSpawnFacing(faceLeft);
    gun.SetVisualMirrored(faceLeft);
    PlaceGun(gun, gun.Body().Position(), 0);
}

/// A few large enemies would stick out of the narrow arena as they are authored.
void FitPortraitOpening(GunPlayer2D& gun, const CampaignEnemySpawn2D& spawn, const EnemyOrder& order) {
    namespace Layout = MobileArenaLayout2D;
    const auto turned = Layout::TryGetPortraitEnemyOpeningRotation(order.chapter, order.level.number, spawn);
    if (!turned && !Layout::NeedsPortraitTwinShotgunClearance(order.chapter, order.level.number, spawn)) return;
    const float rotation = turned.value_or(gun.Body().Rotation());
    // Turned in place first, because the fitted position is worked out from the object as it then
    // stands.
    PlaceGun(gun, gun.Body().Position(), rotation);
    PlaceGun(gun, Layout::FitPortraitEnemyOpeningPosition(gun.Object(), order.offset), rotation);
    gun.Object().Get<CampaignEnemyAI2D>()->KeepOpeningPose();
}

} // namespace

std::vector<std::string> EnemyPicturesOf(const CampaignLevel2D& level) {
    std::vector<std::string> pictures;
    for (const CampaignEnemySpawn2D& spawn : level.enemies) {
        // Duelists are made without an archetype, so they add no pictures here.
        if (spawn.IsMirrorBoss()) continue;
        for (std::string& picture : EnemyArchetype2D::PicturesOf(CampaignEnemyVariants2D::NormalizeType(spawn.type))) {
            // Two shotguns in a level yield their pictures once, in order of first appearance.
            if (std::ranges::count(pictures, picture) == 0) pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

GunPlayer2D& SpawnCampaignEnemy(const EnemyOrder& order) {
    const CampaignEnemySpawn2D& spawn = order.level.enemies.at(order.index);
    const Vec2 position = order.offset + MobileArenaLayout2D::EncounterPosition(spawn.position);
    SceneObject& actor = Instantiate(order.stage.playerTemplate, position, spawn.rotation);
    GunPlayer2D& gun = *actor.Get<GunPlayer2D>();

    if (spawn.IsMirrorBoss()) {
        MakeDuelist(actor, spawn, order);
    } else {
        MakeOrdinaryEnemy(actor, spawn, order);
    }
    if (order.chapter == 4 && order.level.mapIndex == LevelLoader::TournamentMapIndex) {
        // Goes by the authored x, before conversion and offset: 4 faces left, while 0 and -4 face
        // right.
        ApplyTournamentSpawnFacing(gun, spawn.position.x > 0);
    }
    // Comes after the facing, which may have changed the rotation that the fit keeps.
    if (MobileArenaLayout2D::Active()) FitPortraitOpening(gun, spawn, order);
    SetPreparedEnemyReady(gun, false);
    return gun;
}

} // namespace Wexmoral::TwoD
