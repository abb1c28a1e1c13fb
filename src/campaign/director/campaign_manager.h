#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "campaign/director/campaign_flow_state.h"
#include "engine/render/shader_uses.h"
#include "engine/scene/component.h"
#include "feel/audio/campaign_sound.h"
#include "feel/powerup_type.h"

namespace Wexmoral {
class Label;
}

namespace Wexmoral::TwoD {

class ArenaMapManager2D;
class CampaignRun;
class GunPlayer2D;
class PowerupSpawner2D;

/// The director of a solo run: it plays one chapter, level by level, until it hands over to the menu. It decides who
/// hears each frame's input; the jobs themselves belong to the members of `CampaignRun`.
class CampaignManager2D final : public Component, public CampaignListener2D {
public:
    CampaignManager2D();
    ~CampaignManager2D() override;

    /// The backdrops of the level that `InitializeRuntime` will build, for the scene's load to read ahead: none in a
    /// roguelike run, whose stages come from its seed.
    static std::vector<std::string> OpeningBackdrops();
    /// What the level being played draws with beyond any fight's, or in a scene yet to be built the level that it
    /// will open on, with the level after it, into which it may slide: their maps and their enemies; a roguelike
    /// run's stages from its seed. Nothing for a roguelike run that has yet to draw its seed.
    static std::optional<ShaderUses> LevelShaders();
    /// The pictures of the kinds of enemy that level spawns; in a roguelike run, those of every kind.
    static std::vector<std::string> OpeningEnemyPictures();

    /// Takes the scene over, and begins the level that the session has selected. Call it once, right after adding
    /// the component and before anything else. The HUD text, if there is one, is hidden.
    void InitializeRuntime(ObjectTemplate playerTemplate, Label* hudText, Label& messageText,
                           ArenaMapManager2D& mapManager, PowerupSpawner2D& powerupSpawner);

    /// Drops whatever is going on and builds that level of the chapter at once.
    void LoadLevel(int level, bool trackProgress);

    CampaignFlowState FlowState() const;
    /// The session plays a roguelike run, whose stages stand for the levels.
    bool IsRoguelike() const;
    bool IsReleasedCampaign() const;
    int ActiveCampaignChapter() const;
    int DiagnosticChapter() const { return ActiveCampaignChapter(); }
    int MaxLevel() const;
    int CurrentLevel() const;
    int RemainingEnemies() const;
    GunPlayer2D* CurrentPlayer() const;

    bool AwaitingStartInput() const;
    bool FirstLevelIntroActive() const;
    bool CloneRevealActive() const;
    bool FaceRewardActive() const;
    /// Someone has died, and the level is judged in the next frame.
    bool OutcomePending() const;
    bool IsTournamentEncounter() const;
    /// The player is out of a tournament that the others are still fighting.
    bool TournamentSpectating() const;

    std::optional<Vec2> ListenerPosition() const override;

    // The debug panel's shortcuts. Without the debug switch they do nothing.

    void DebugGoToLevel(int level);
    void DebugReloadCurrentLevel();
    void DebugNextLevel();
    void DebugGivePowerup(PowerupType2D type);
    void DebugDamagePlayer();
    bool DebugRepulsorRangeVisible() const;
    void DebugSetRepulsorRangeVisible(bool visible);
    void DebugRefreshLoadoutUi();

private:
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateSpectatorInput();
    void UpdatePlayerInput();

    std::unique_ptr<CampaignRun> run;
};

} // namespace Wexmoral::TwoD
