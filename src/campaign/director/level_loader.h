#pragma once

#include <array>
#include <functional>

#include "campaign/levels/campaign_level.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class CampaignRun;

/// Knows which level is being played, and replaces it with another.
class LevelLoader {
public:
    static constexpr int TournamentMapIndex = 8;

    explicit LevelLoader(CampaignRun& owner);

    int CurrentLevel() const { return currentLevel; }
    const CampaignLevel2D& Record() const { return *record; }
    CampaignLevel2D GetLevel(int level) const;
    /// Whether a win is recorded.
    bool TracksProgress() const { return tracksProgress; }
    bool IsTournamentEncounter() const;

    /// The map manager moves these onto each map that it builds. The first is the player's.
    const std::array<Ref<SceneObject>, 4>& SpawnPoints() const { return spawnPoints; }

    // These two build a level and leave it frozen. When its map fails they return false, on the way to the menu.

    /// First cancels whatever is under way.
    bool LoadLevel(int level, bool trackProgress);
    bool BuildLevel(int level, bool trackProgress);

    /// Runs `spawn`. When a fighter's content cannot be built, the level ends as one whose map fails: false, on the
    /// way to the menu.
    bool SpawnFighters(const std::function<void()>& spawn);

    /// Makes that level the current one, and clears away the old one's actors and screens.
    void ResetLevelState(int level, bool trackProgress, bool preservePlayer);
    /// Tells the map manager which level its next map is for.
    void SetMapContext(const CampaignLevel2D& level) const;
    void BeginPickups() const;
    void PlayCurrentCampaignMusic() const;

private:
    CampaignRun& run;
    std::array<Ref<SceneObject>, 4> spawnPoints;
    int currentLevel = 1;
    std::optional<CampaignLevel2D> record; ///< none before the first level
    bool tracksProgress = true;
};

/// The enemies and the player.
inline int ParticipantCount(const CampaignLevel2D& level) {
    return static_cast<int>(level.enemies.size()) + 1;
}

} // namespace Wexmoral::TwoD
