#pragma once

#include <optional>
#include <string>

#include "campaign/levels/campaign_enemy_spawn.h"

namespace Wexmoral::TwoD {

/// The objective of every level, "clear the enemies". The HUD shows this one in the player's language.
constexpr const char* DefeatAllObjective = "清空敌人";

/// Everything that the director needs to play one level, or one roguelike stage.
struct CampaignLevel2D {
    /// Leaves the mechanic's variant to the map's own rotation.
    static constexpr int MapsOwnVariant = -1;

    int number = 0; ///< as the player sees it, from 1
    int mapIndex = 0;
    float difficulty = 0; ///< scales the enemies' aggression
    bool allowPowerupPickups = false;
    std::vector<CampaignEnemySpawn2D> enemies{}; ///< in the order of spawning
    std::string introTitle{};
    std::string introHint{};
    std::string objective = DefeatAllObjective;
    std::string englishIntroTitle{};
    std::string englishIntroHint{};
    std::optional<Vec2> playerSpawnPosition{}; ///< without one the map decides
    int mechanicVariant = MapsOwnVariant;
    /// What the player is fitted with where the level does not allow their own loadout.
    std::vector<PowerupType2D> playerInitialAttachments{};
    /// Settles `IsBossLevel` whatever the enemies are.
    std::optional<bool> bossOverride{};
    /// The enemies open fire as soon as the level is ready.
    bool immediateEnemyOpeningShot = false;

    bool EnablePowerups() const { return allowPowerupPickups; }
    /// By default, a level whose only enemy is a duelist.
    bool IsBossLevel() const { return bossOverride.value_or(enemies.size() == 1 && enemies.front().IsMirrorBoss()); }
};

} // namespace Wexmoral::TwoD
