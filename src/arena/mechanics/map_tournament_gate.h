#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "arena/mechanics/tournament_bracket.h"
#include "engine/base/signal.h"

namespace Wexmoral {
class BoxCollider;
class Collider;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Divides four fighters into two duels, and opens for the final when both are decided.
class MapTournamentGate2D final : public MapPlaytestMechanism2D {
public:
    enum class GatePhase { WaitingForRoster, Locked, Unlocking, Retracting, Open };

    static constexpr float PanelWidth = 0.44f, PanelHeight = 4.7f;
    static constexpr float ClosedPanelY = 2.35f, OpenPanelY = 7.15f;
    static constexpr float UnlockTelegraphDuration = 0.18f, RetractDuration = 0.52f;
    static constexpr Color OpenFeedbackColor{0.3f, 1, 0.72f, 1};

    /// Each on its panel, a child of the gate.
    Ref<BoxCollider> upperCollider, lowerCollider;
    TintedSprites panelRenderers;
    TintedSprites statusRenderers;
    TintedSprite centerLock;

    /// How far a laser gets before a closed gate stops it; nothing when none is in its way.
    static std::optional<float> TryClipLaserPath(Vec2 origin, Vec2 direction, float maximumRange, float radius);

    bool IsLaserBlocking() const;
    bool IsBlockingCollider(const Collider& candidate) const;
    /// It divides a lower from an upper half.
    bool HorizontalDivider() const;

    bool RosterBound() const { return bracket.has_value(); }
    bool HasUnlocked() const { return phase > GatePhase::Locked; }
    bool IsOpen() const { return phase == GatePhase::Open; }
    int LeftAlive() const { return bracket ? bracket->LeftAlive() : 0; }
    int RightAlive() const { return bracket ? bracket->RightAlive() : 0; }

private:
    void OnMapActiveChanged(bool active) override { ResetRuntimeState(active); }
    void OnDisable() override { ResetRuntimeState(false); }
    void OnUpdate() override;

    void ResetRuntimeState(bool active);
    void EnterPhase(GatePhase next);
    void TryBindRoster();
    void RefreshGate();
    void UpdateUnlockTelegraph();
    void UpdateRetraction();
    void FinishOpening();
    void PlacePanels(float openness);
    void ShowPanels(bool shown);
    void SetPanelsSolid(bool solid);

    std::optional<TournamentBracket> bracket;
    std::vector<Connection> deaths;
    GatePhase phase = GatePhase::WaitingForRoster;
    double phaseStartedAt = 0;
};

} // namespace Wexmoral::TwoD
