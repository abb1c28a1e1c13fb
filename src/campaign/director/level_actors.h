#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class CampaignRun;
class GunPlayer2D;
struct CampaignLevel2D;

/// A gun that exists and has not died.
bool IsAlive(const GunPlayer2D* gun);

/// The guns of the current level. They are frozen and invulnerable until the level is made ready.
class LevelActors {
public:
    static constexpr Color PlayerColor{0.1f, 0.9f, 1, 1};

    explicit LevelActors(CampaignRun& owner) : run(owner) {}

    GunPlayer2D* Player() const;
    bool IsPlayerAlive() const;
    /// In the order of the level's spawns, the dead included.
    const std::vector<Ref<GunPlayer2D>>& Enemies() const { return enemies; }
    int RemainingEnemies() const;
    /// Those that still exist, the player first.
    std::vector<GunPlayer2D*> All() const;

    void SpawnPlayer();
    /// Gives the player full health and this level's loadout.
    void ConfigurePlayerForLevel();
    /// Those that the level still lacks.
    void SpawnEnemies(Vec2 offset);
    bool HasAllEnemies() const;
    /// An enemy of any level, which is not one of these actors until it is adopted.
    GunPlayer2D& SpawnEnemy(const CampaignLevel2D& level, std::size_t index, Vec2 offset) const;
    void AdoptEnemy(GunPlayer2D& enemy);

    void SetCampaignLevelReady(bool ready);
    void SetPlayerControlLocked(bool locked);
    /// No more shots and no more harm, but the bodies keep moving.
    void EnterResultMotionState();
    /// Shots and combat cues go too.
    void CleanupLevelObjects(bool preservePlayer);

private:
    void BeginCampaignShrinkIfNeeded() const;

    CampaignRun& run;
    Ref<GunPlayer2D> player;
    std::vector<Ref<GunPlayer2D>> enemies;
};

} // namespace Wexmoral::TwoD
