#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "versus/versus_score_session.h"

namespace Wexmoral {
class Canvas;
class Label;
class PictureInReach;
} // namespace Wexmoral

namespace Wexmoral::UI {
class SceneTransition;
}

namespace Wexmoral::TwoD {

class ArenaMapManager2D;
class ArenaShrink2D;
class GunPlayer2D;
class MapMechanicDebugPanel2D;
class PowerupSpawner2D;
class StandingsInterlude;
class VersusRoster;
class VersusScoreHud;
class WinnerCrown2D;

/// Drives the arena scene. In local versus it runs rounds until the players leave; in a solo mode it hands the scene
/// to the campaign and switches itself off.
class RoundManager2D final : public Component {
public:
    static constexpr float DefaultSlideDuration = 2.05f;
    static constexpr std::string_view CrownPicture = "art/versus/WinnerCrown";
    /// Has the renderer draw ahead the way in which the crown is drawn into a scene of that kind
    /// (`Renderer::DrawAhead`): a match's first round's end draws it.
    static void DrawCrownAhead(Renderer::SceneKind scene);

    /// Removes every projectile and spray.
    static void CleanupTransientObjects();

    RoundManager2D();
    ~RoundManager2D() override;

    // The scene sets these before its first frame.
    ObjectTemplate playerTemplate;
    Ref<Label> hudText; ///< the campaign's; versus uses only its canvas
    Ref<Label> winText; ///< the message in the middle
    Ref<ArenaMapManager2D> mapManager;
    Ref<PowerupSpawner2D> powerupSpawner;
    Ref<ArenaShrink2D> arenaShrink;

    // Unscaled seconds from the announcement of a round's outcome.
    float crownPopDelay = 0.22f;
    float restartDelay = 1.45f;
    // Scaled seconds.
    float slideDuration = DefaultSlideDuration;
    float readyDelay = 0.45f;

    float slideEasePower = 3.2f;
    int standingsRoundCount = VersusScoreSession2D::DefaultRoundsPerSummary;

    int RoundsPerStandings() const;
    int CompletedVersusRounds() const { return scoreSession ? scoreSession->CompletedRounds() : 0; }
    /// The fighters have control, and no death waits to be judged.
    bool IsRoundLive() const { return phase == Phase::Live; }
    bool IsStandingsVisible() const;
    bool IsStandingsInputReady() const;
    /// Nothing outside the standings.
    const VersusScoreSummary2D* CurrentStandings() const;

    void ClearWinnerCrown();

    // For the map debug panel.

    int DebugCurrentMapIndex() const;
    int DebugCurrentVariantIndex() const;
    std::string DebugCurrentMapName() const;
    /// Drops the round, and starts another on that map. A variant of -1 is the map's own choice.
    void DebugLoadMapMechanic(int mapIndex, int variantIndex);
    void DebugReloadCurrentMapMechanic() { DebugLoadMapMechanic(DebugCurrentMapIndex(), DebugCurrentVariantIndex()); }
    void DebugClearProjectiles() { CleanupTransientObjects(); }
    bool DebugPlayersInvincible() const;
    /// Needs the debug switch.
    void DebugSetPlayersInvincible(bool active);

private:
    enum class Phase { Live, OutcomePending, Over };

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool ValidateMapManager();
    void HandOverToCampaign();
    void StartMatchOrAbandon();
    void StartMatch();
    /// Null when the scene has none: the rounds then run without scores on screen.
    Canvas* HudCanvas() const;
    void RefreshHud();
    void BeginRound();
    void OnPlayerDied(GunPlayer2D& gun);
    void EndRound(GunPlayer2D* winner);

    Routine ResolveRound();
    Routine CelebrateVictory(Ref<GunPlayer2D> winner);
    Routine SlideToNextMap(Ref<GunPlayer2D> winner);
    void CompleteSlide();

    void CreateMapMechanicDebugPanel();
    void ShowMessage(std::string text, Color color, float rise, float duration);
    void HideMessageAtOnce();
    void PlayMusic() const;
    void AbandonMatch();
    void LeaveForMainMenu();

    Phase phase = Phase::Over;
    std::optional<VersusScoreSession2D> scoreSession;
    std::unique_ptr<VersusRoster> roster;
    std::unique_ptr<VersusScoreHud> hud;
    std::unique_ptr<StandingsInterlude> standings;
    Ref<WinnerCrown2D> activeCrown;
    /// Read when a round is won, as its winner is known, and held while a crown is worn or falls, or is due. Drawn
    /// as a line where the content has none.
    std::unique_ptr<PictureInReach> crownPicture;
    /// From the win until its winner is crowned.
    bool crownDue = false;
    Ref<MapMechanicDebugPanel2D> mapMechanicDebugPanel;
    Ref<UI::SceneTransition> exitFade;
};

} // namespace Wexmoral::TwoD
