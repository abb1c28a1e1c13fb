/*
 * Takes a gate from waiting for fighters through locked, unlocking and retracting to open.
 * OnUpdate tries to draw a bracket until there is one; from then on deaths call RefreshGate, which
 * pairs the duels and starts the opening once neither side has more than one fighter alive. The
 * opening itself runs on time since phaseStartedAt. The panels' colliders stay on until
 * FinishOpening, so the gate still blocks while it retracts. ResetRuntimeState takes everything
 * back to waiting.
 */
#include "arena/mechanics/map_tournament_gate.h"

#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/effects/battle_feedback.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MinimumLaserRadius = 0.005f;

void EmitOpenCue(Vec2 position, Vec2 direction, float strength) {
    BattleFeedback2D::Emit(BattleFeedbackKind2D::MapTriggered, position, MapTournamentGate2D::OpenFeedbackColor,
                           direction, strength);
}

} // namespace

std::optional<float> MapTournamentGate2D::TryClipLaserPath(Vec2 origin, Vec2 direction, float maximumRange,
                                                           float radius) {
    if (maximumRange <= 0 || !direction.IsDirection()) return {};
    // Hits on anything but a blocking gate panel are passed over, so this clips at gates alone. A
    // radius below 0.005 is raised to that.
    for (const CastHit& hit :
         Physics::CircleCast(origin, std::max(radius, MinimumLaserRadius), direction, maximumRange)) {
        const auto* gate = hit.collider->Object().GetInParents<MapTournamentGate2D>();
        if (gate && gate->IsBlockingCollider(*hit.collider)) return hit.distance;
    }
    return {};
}

bool MapTournamentGate2D::IsLaserBlocking() const {
    const auto solid = [](const Ref<BoxCollider>& panel) { return panel && panel->Enabled(); };
    return IsMapActive() && IsActiveAndEnabled() && !IsOpen() && (solid(upperCollider) || solid(lowerCollider));
}

bool MapTournamentGate2D::IsBlockingCollider(const Collider& candidate) const {
    return IsLaserBlocking() && candidate.Enabled() &&
           (&candidate == upperCollider.Get() || &candidate == lowerCollider.Get());
}

bool MapTournamentGate2D::HorizontalDivider() const {
    // Looks at where the gate's right axis points. Turned by 90 degrees it points up, so the gate
    // lies flat and this is true; at 30 degrees it is still more sideways than up, so this is
    // false.
    const Vec2 right = Abs(Object().Right());
    return right.y > right.x;
}

void MapTournamentGate2D::OnUpdate() {
    if (!IsMapActive()) return;
    if (phase == GatePhase::WaitingForRoster) {
        TryBindRoster();
    } else if (phase == GatePhase::Unlocking) {
        UpdateUnlockTelegraph();
    } else if (phase == GatePhase::Retracting) {
        UpdateRetraction();
    }
}

void MapTournamentGate2D::ResetRuntimeState(bool active) {
    // RefreshGate needs the bracket, so the death handlers are let go before it is.
    deaths.clear();
    CombatDuelFilter2D::Clear();
    bracket.reset();
    EnterPhase(GatePhase::WaitingForRoster);

    PlacePanels(0);
    SetPanelsSolid(active);
    ShowPanels(true);
    RestoreColors(panelRenderers);
    RestoreColors(statusRenderers);
    centerLock.Restore();
    centerLock.renderer->SetEnabled(true);
}

void MapTournamentGate2D::EnterPhase(GatePhase next) {
    phase = next;
    phaseStartedAt = Time::Now();
}

void MapTournamentGate2D::TryBindRoster() {
    bracket = TournamentBracket::Draw(Object(), HorizontalDivider());
    // The phase stays WaitingForRoster, so the next update tries again.
    if (!bracket) return;

    bracket->FaceOpponents(HorizontalDivider());
    bracket->EnsureUniqueTeams();
    for (const GunPlayer2D* fighter : bracket->Fighters())
        deaths.push_back(fighter->Health().died.Connect([this](Health2D&, Vec2) { RefreshGate(); }));
    // Locked has to come before RefreshGate, which may move straight on to Unlocking; the other
    // order would overwrite that. The call is needed because no death has happened yet to set the
    // first pairs.
    EnterPhase(GatePhase::Locked);
    RefreshGate();
}

void MapTournamentGate2D::RefreshGate() {
    // Deaths in the final arrive here too, and must not start the opening again.
    if (HasUnlocked()) return;
    // With 2 and 1 alive the gate stays shut; with 1 and 1, or 1 and 0, it opens.
    if (LeftAlive() > 1 || RightAlive() > 1) return bracket->PairSemifinalists();

    EnterPhase(GatePhase::Unlocking);
    bracket->PairFinalists();
    EmitOpenCue(centerLock.Object().Position(), Vec2::Up, 0.7f);
}

void MapTournamentGate2D::UpdateUnlockTelegraph() {
    const float progress = Time::Since(phaseStartedAt) / UnlockTelegraphDuration;
    // Half a sine wave: 0 at the start, 1 after 0.09 s and 0 at the end. The last draw is forced
    // to 0, so a late frame leaves no tint or swelling behind.
    const float flash = progress < 1 ? std::sin(progress * Pi) : 0;
    for (const TintedSprite& panel : panelRenderers) panel.Tint(Color::White, 0.42f * flash);
    for (const TintedSprite& light : statusRenderers) light.Tint(Color::White, 0.78f * flash);
    centerLock.Tint(Color::White, 0.82f * flash);
    centerLock.Swell(1 + 0.18f * flash);
    if (progress >= 1) EnterPhase(GatePhase::Retracting);
}

void MapTournamentGate2D::UpdateRetraction() {
    const float progress = Time::Since(phaseStartedAt) / RetractDuration;
    const float openness = SmoothStep(progress);
    PlacePanels(openness);
    centerLock.renderer->color = centerLock.baseColor.Faded(1 - openness);
    centerLock.Swell(1 - 0.72f * openness);
    if (progress >= 1) FinishOpening();
}

void MapTournamentGate2D::FinishOpening() {
    EnterPhase(GatePhase::Open);
    SetPanelsSolid(false);
    // Drawn open they would stand beyond the arena's frame, across the HUD that lies there.
    ShowPanels(false);
    centerLock.renderer->SetEnabled(false);
    for (const TintedSprite& light : statusRenderers) light.Tint(OpenFeedbackColor, 0.76f);
    // Half the panel height is 2.35, so this point is the panel's inner end. With unscaled panels
    // that lies 4.8 from the gate's centre, since the panel now stands at 7.15.
    EmitOpenCue(upperCollider->Object().TransformPoint({0, -ClosedPanelY}), Vec2::Up, 0.45f);
    EmitOpenCue(lowerCollider->Object().TransformPoint({0, ClosedPanelY}), Vec2::Down, 0.45f);
}

void MapTournamentGate2D::PlacePanels(float openness) {
    // The panels mirror each other: an openness of 0.5 puts them at 2.35 + 0.5 * 4.8 = 4.75 and at
    // -4.75.
    const float y = Lerp(ClosedPanelY, OpenPanelY, openness);
    upperCollider->Object().SetLocalPosition({0, y});
    lowerCollider->Object().SetLocalPosition({0, -y});
}

void MapTournamentGate2D::ShowPanels(bool shown) {
    for (const TintedSprite& panel : panelRenderers) panel.renderer->SetEnabled(shown);
}

void MapTournamentGate2D::SetPanelsSolid(bool solid) {
    upperCollider->SetEnabled(solid);
    lowerCollider->SetEnabled(solid);
}

} // namespace Wexmoral::TwoD
