/*
 * Turns fingers on a phone's screen into virtual fire presses for up to MaxPlayers guns. Each
 * update refreshes the seats when needed, then the screen zones, and then polls the touches, since
 * a touch is matched to a zone and a zone to a seat. The map touchOwners records which seat a
 * finger belongs to from press to release; a gun's fire is held while its seat owns at least one
 * finger. Anything that changes a seat or the player count marks the layout dirty, and
 * RefreshLayout rebuilds it.
 */
#include "arena/mobile/mobile_touch_controls.h"

#include "arena/mobile/touch_zone_hints.h"
#include "arena/mobile/touch_zones.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "core/appearance/local_player_appearance.h"
#include "core/session/game_config.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/mobile_debug_menu.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float PausedTimeScale = 0.0001f;
/// Anchors are kept off the edges, so that no zone is a sliver.
constexpr Rect AnchorRange = Rect::FromCorners(Vec2::Splat(0.12f), Vec2::Splat(0.88f));
// Touches are pulled just inside the unit square, so that one on the very edge does not fall on
// the border of a zone.
constexpr Rect InsideScreen = Rect::FromCorners(Vec2::Splat(1e-6f), Vec2::Splat(1 - 1e-6f));

Ref<MobileTouchControls2D> instance;

int ResolveExpectedPlayerCount() {
    return Core::GameConfig::IsSoloMode() ? 1 : Core::GameConfig::VersusPlayerCount();
}

// The search climbs through the parents, so a hit on a plain label inside a listening button
// counts as a hit on the button.
bool IsInteractive(const SceneObject& object) {
    const auto* group = object.Get<CanvasGroup>();
    return object.Get<UiListener>() ||
           (group && group->blocksRaycasts && group->interactable && group->alpha > 0.001f) ||
           (object.Parent() && IsInteractive(*object.Parent()));
}

bool IsPointerOverInteractiveUi(Vec2 screenPosition) {
    return std::ranges::any_of(UiEvents::RaycastAll(screenPosition),
                               [](const Graphic* hit) { return IsInteractive(hit->Object()); });
}

} // namespace

bool MobileTouchControls2D::ShouldRunOnThisPlatform() {
    return Application::IsPhone();
}

// Returns null when there is no instance and the platform is not a phone, so callers have to
// check.
MobileTouchControls2D* MobileTouchControls2D::EnsureExists() {
    if (!instance && ShouldRunOnThisPlatform())
        instance = SceneObject::Create("MobileTouchControls2D_Runtime").Add<MobileTouchControls2D>();
    return instance;
}

void MobileTouchControls2D::RegisterPlayerSpawn(GunPlayer2D& player, Vec2 worldPosition) {
    const int index = player.PlayerIndex();
    if (!instance || index < 0 || index >= MaxPlayers) return;
    instance->AssignPlayer(index, &player);
    // This replaces whatever spawn AssignPlayer filled in, and so moves the seat's anchor to the
    // position given here.
    instance->seats[index].spawn = worldPosition;
    instance->layoutDirty = true;
    // Noting the version spares the next update a full rescan for this spawn; the timed refresh
    // still runs.
    instance->observedPlayerRegistryVersion = GunPlayer2D::ActiveInstanceVersion();
}

int MobileTouchControls2D::ActiveGameplayTouchCountForPlayer(int playerIndex) {
    return instance ? instance->HeldTouchCount(playerIndex) : 0;
}

// For a finger that is already down, whose press PollTouches may not see. Seats and zones are
// brought up to date first, because BeginTouch drops a touch that falls in no zone.
void MobileTouchControls2D::AdoptSoloStartTouch(int touchId, Vec2 screenPosition) {
    if (!instance || !Core::GameConfig::IsSoloMode()) return;
    instance->RefreshPlayers();
    instance->RefreshLayout();
    instance->BeginTouch(touchId, screenPosition);
}

bool MobileTouchControls2D::IsPlayableGun(const GunPlayer2D* candidate) {
    if (!candidate || !candidate->IsActiveAndEnabled()) return false;
    const int index = candidate->PlayerIndex();
    // In versus a gun must hold the team that belongs to its own index; in solo only index 0 on
    // the campaign team passes.
    const int team =
        Core::GameConfig::IsSoloMode() ? CombatTeam2D::CampaignPlayerTeamId : CombatTeam2D::VersusTeamId(index);
    return index >= 0 && index < ResolveExpectedPlayerCount() && candidate->TeamId() == team;
}

void MobileTouchControls2D::OnCreate() {
    if (Core::LocalPlayerAppearance::ShowJoinRegionHints() && !Core::GameConfig::IsSoloMode())
        hints = TouchZoneHints::Create(Object());
    // The request for hints is used up here, whether or not they were shown, so the next instance
    // starts without them.
    Core::LocalPlayerAppearance::SetShowJoinRegionHints(false);

    Application::Get().focusChanged.Connect(*this, [this](bool focused) {
        if (!focused) ReleaseAllTouches();
    });
    Application::Get().pauseChanged.Connect(*this, [this](bool paused) {
        if (paused) ReleaseAllTouches();
    });
}

void MobileTouchControls2D::OnUpdate() {
    // A changed registry triggers a rescan at once. The timer also catches changes that may leave
    // the registry alone, such as a new team.
    if (GunPlayer2D::ActiveInstanceVersion() != observedPlayerRegistryVersion ||
        Time::UnscaledNow() >= nextPlayerRefreshAt) {
        nextPlayerRefreshAt = Time::UnscaledNow() + PlayerRefreshInterval;
        RefreshPlayers();
    }
    RefreshLayout();
    const bool paused = Time::Scale() <= PausedTimeScale;
    // Five fingers that open the debug menu are not five shots.
    if (!paused && UI::MobileDebugMenu2D::IsHiddenGestureActive()) return ReleaseAllTouches();
    paused ? ReleaseAllTouches() : PollTouches();
    if (hints) UpdateHints(paused);
}

void MobileTouchControls2D::RefreshLayout() {
    // The exchange stores the new count and yields the old one, so this is true just when the
    // count has changed.
    if (std::exchange(expectedPlayerCount, ResolveExpectedPlayerCount()) != ResolveExpectedPlayerCount()) {
        ReleaseAllTouches();
        layoutDirty = true;
    }
    if (layoutDirty || layoutScreenSize != Screen::Size() || layoutSafeArea != Screen::SafeArea()) RebuildLayout();
}

void MobileTouchControls2D::RefreshPlayers() {
    GunPlayer2D::CopyActiveInstances(candidatePlayers);
    observedPlayerRegistryVersion = GunPlayer2D::ActiveInstanceVersion();
    // Seats with no matching gun stay null and are vacated below. If two guns claim one index, the
    // later one in the list takes it.
    std::array<GunPlayer2D*, MaxPlayers> discovered{};
    for (GunPlayer2D* candidate : candidatePlayers) {
        if (IsPlayableGun(candidate)) discovered[candidate->PlayerIndex()] = candidate;
    }
    for (int index = 0; index < MaxPlayers; ++index) AssignPlayer(index, discovered[index]);
}

void MobileTouchControls2D::AssignPlayer(int playerIndex, GunPlayer2D* player) {
    Seat& seat = seats[playerIndex];
    if (seat.player == player) return;
    // Fingers are released before the seat changes hands, so that the cancel reaches the old gun
    // and not the new one.
    ReleaseTouchesForPlayer(playerIndex);
    seat.player = player;
    // A spawn already known is kept, so a replacement gun does not shift the zones by itself.
    if (player && !seat.spawn) seat.spawn = player->Object().Position();
    layoutDirty = true;
}

bool MobileTouchControls2D::AllExpectedPlayersReady() const {
    return std::all_of(seats.begin(), seats.begin() + expectedPlayerCount,
                       [](const Seat& seat) { return seat.player != nullptr; });
}

void MobileTouchControls2D::RebuildLayout() {
    layoutDirty = false;
    layoutScreenSize = Screen::Size();
    layoutSafeArea = Screen::SafeArea();
    // The zones are emptied before the check, so while a player is missing no finger can match a
    // stale zone.
    for (Seat& seat : seats) seat.zone.clear();
    if (!AllExpectedPlayersReady()) return;

    const Camera* camera = Camera::Main();
    std::vector<Vec2> anchors;
    // Each spawn can be dereferenced here: all expected seats are filled, and AssignPlayer gives
    // every filled seat a spawn.
    for (const Seat& seat : std::span(seats).first(expectedPlayerCount)) {
        anchors.push_back(camera ? AnchorRange.ClosestPoint(camera->WorldToViewport(*seat.spawn)) : Vec2::Half);
    }
    // Zones are handed out by position, which relies on their coming back in the order of the
    // anchors.
    for (int index = 0; Path & zone : DivideIntoTouchZones(anchors)) seats[index++].zone = std::move(zone);
}

int MobileTouchControls2D::PlayerAtScreenPosition(Vec2 screenPosition) const {
    if (Screen::Size().x <= 0 || Screen::Size().y <= 0) return -1;
    const Vec2 point = InsideScreen.ClosestPoint(screenPosition / Screen::Size());
    const auto seat = std::ranges::find_if(seats, [&](const Seat& it) { return PointInPolygon(point, it.zone); });
    return seat == seats.end() ? -1 : static_cast<int>(seat - seats.begin());
}

void MobileTouchControls2D::PollTouches() {
    pressedTouchIds.clear();
    for (const Touch& touch : Input::Fingers().touches) {
        // The seat is chosen by where the finger landed, so sliding into another zone does not
        // change its owner. Only a new press begins a touch here: a finger whose touch was
        // cancelled must be lifted and put down again.
        if (touch.press->pressed) BeginTouch(touch.id, touch.startPosition);
        if (touch.press->held) pressedTouchIds.push_back(touch.id);
    }
    ReleaseStaleTouches();
}

/// Ends the touches that were lifted, and those of a player who was locked or died meanwhile.
void MobileTouchControls2D::ReleaseStaleTouches() {
    touchIdsToRelease.clear();
    // The ids are gathered first because EndTouch removes entries from the map that this loop
    // walks.
    for (const auto& [touchId, playerIndex] : touchOwners) {
        if (std::ranges::find(pressedTouchIds, touchId) == pressedTouchIds.end() ||
            !CanReceiveGameplayTouch(playerIndex))
            touchIdsToRelease.push_back(touchId);
    }
    for (const int touchId : touchIdsToRelease) EndTouch(touchId);
}

void MobileTouchControls2D::BeginTouch(int touchId, Vec2 screenPosition) {
    if (touchOwners.contains(touchId) || IsPointerOverInteractiveUi(screenPosition)) return;
    const int playerIndex = PlayerAtScreenPosition(screenPosition);
    if (!CanReceiveGameplayTouch(playerIndex)) return;
    touchOwners[touchId] = playerIndex;
    // The finger is already counted, so 1 means it is the first. Further fingers are recorded but
    // do not press again.
    if (HeldTouchCount(playerIndex) == 1) seats[playerIndex].player->SetVirtualFirePressed(true);
}

void MobileTouchControls2D::EndTouch(int touchId) {
    // The entry is taken out before counting. With two fingers down, lifting one leaves a count of
    // 1 and the fire stays held; lifting the second releases it. An unknown id yields nothing and
    // returns.
    const auto owner = touchOwners.extract(touchId);
    if (!owner || HeldTouchCount(owner.mapped()) > 0) return;
    if (GunPlayer2D* player = seats[owner.mapped()].player) player->SetVirtualFirePressed(false);
}

void MobileTouchControls2D::ReleaseAllTouches() {
    for (int index = 0; index < MaxPlayers; ++index) ReleaseTouchesForPlayer(index);
}

void MobileTouchControls2D::ReleaseTouchesForPlayer(int playerIndex) {
    const auto released = std::erase_if(touchOwners, [&](const auto& owner) { return owner.second == playerIndex; });
    // This cancels the fire instead of releasing it as EndTouch does, and only if the seat owned a
    // finger.
    if (GunPlayer2D* player = seats[playerIndex].player; player && released > 0) player->CancelVirtualFire();
}

int MobileTouchControls2D::HeldTouchCount(int playerIndex) const {
    return static_cast<int>(
        std::ranges::count_if(touchOwners, [&](const auto& owner) { return owner.second == playerIndex; }));
}

// The range check also turns down the -1 that PlayerAtScreenPosition returns for no zone, so
// BeginTouch can use the index once this has passed.
bool MobileTouchControls2D::CanReceiveGameplayTouch(int playerIndex) const {
    const GunPlayer2D* player =
        playerIndex >= 0 && playerIndex < expectedPlayerCount ? seats[playerIndex].player.Get() : nullptr;
    return player && !player->ControlsLocked() && !player->Health().IsDead();
}

void MobileTouchControls2D::UpdateHints(bool paused) {
    // The loop below reads each player's colour without a check, so it must not run until all
    // expected seats are filled.
    if (paused || !AllExpectedPlayersReady()) return hints->Hide();
    std::vector<TouchZoneHints::Zone> zones;
    for (int index = 0; index < expectedPlayerCount; ++index) {
        const Seat& seat = seats[index];
        zones.push_back(
            {seat.zone, seat.player->PlayerColor(), CanReceiveGameplayTouch(index), HeldTouchCount(index) > 0});
    }
    hints->Show(zones);
}

} // namespace Wexmoral::TwoD
