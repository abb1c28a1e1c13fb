/*
 * Drops random attachment pickups into the arena, one at a time, each announced by a warning where
 * it will appear. BeginSpawning starts SpawnLoop, which finds a free spot and runs WarnAndSpawn;
 * the pickups become children of this object, and that is how the live ones are found again.
 * OnUpdate works beside the routine: it releases art for kinds no longer shown, even while
 * spawning is stopped, and moves or removes pickups that closing walls would cut off.
 */
#include "combat/attachments/powerup_spawner.h"

#include "arena/bounds/arena_shrink.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "combat/attachments/attachment_art.h"
#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int MaxPositionTries = 36;
constexpr float WallClearance = 0.2f;
constexpr float MinAreaExtent = 0.001f;
/// Just under the landscape arena's top wall.
constexpr float MaxFallStartHeight = 4.02f;
constexpr float WarningScale = 0.92f;

PowerupType2D RandomKind() {
    const auto kinds = AttachmentColliderProfiles2D::All();
    return kinds[Random::Int(0, static_cast<int>(kinds.size()))].type;
}

void Remove(SceneObject& object) {
    // Switched off first, so that a warning no longer counts in KindsOnTheField even if the object
    // outlives this call for a moment.
    object.SetActive(false);
    object.Destroy();
}

// Callers leave out claimed pickups: RepositionForArenaShrink refuses those, and they would be
// removed in mid-flight.
void MoveOrRemove(PowerupPickup2D& pickup, std::optional<Vec2> place) {
    if (!place || !pickup.RepositionForArenaShrink(*place)) Remove(pickup.Object());
}

} // namespace

PowerupSpawner2D::PowerupSpawner2D() = default;
PowerupSpawner2D::~PowerupSpawner2D() = default;

void PowerupSpawner2D::ReadAttachmentArtAhead() {
    if (!attachmentArt) attachmentArt = std::make_unique<AttachmentArtInReach>();
}

void PowerupSpawner2D::HoldAttachmentArt(PowerupType2D type) {
    if (attachmentArt) attachmentArt->Hold(type);
}

void PowerupSpawner2D::BeginSpawning(const Rect& area) {
    // Ends an earlier run first, so that two loops never spawn side by side.
    StopSpawning();
    spawnArea = area;
    if (!arenaShrink) arenaShrink = World::FindFirst<ArenaShrink2D>();
    spawnRoutine = StartRoutine(SpawnLoop());
}

void PowerupSpawner2D::StopSpawning() {
    spawnRoutine.Stop();
    // An empty revision equals no real one, so the first update after a restart checks against the
    // walls afresh.
    handledBoundsRevision.reset();
    for (PowerupPickup2D* pickup : ActivePickups()) Remove(pickup->Object());
    if (warning) Remove(*warning);
}

std::vector<PowerupPickup2D*> PowerupSpawner2D::ActivePickups() const {
    return Object().GetAllInChildren<PowerupPickup2D>();
}

std::vector<PowerupType2D> PowerupSpawner2D::KindsOnTheField() const {
    std::vector<PowerupType2D> kinds;
    if (warning && warning->ActiveInHierarchy()) kinds.push_back(warningKind);
    for (const PowerupPickup2D* pickup : ActivePickups()) kinds.push_back(pickup->Type());
    return kinds;
}

/// The icons are small, and kept for the match: a kind is known only in the frame that first shows its warning, too
/// late to read its icon then. Their copies on the card are what weighs, and stand there only while something shows
/// them: the scene sent them all with its pictures, and a fight shows a few kinds in its first rounds.
void PowerupSpawner2D::LetGoOfIconsNoLongerShown(std::span<const PowerupType2D> shown) {
    const auto letGo = [&](PowerupType2D type, const SpritePtr& icon) {
        // Drawn again, it is sent again from what it keeps.
        if (icon && std::ranges::count(shown, type) == 0 && icon->texture->CanBeSentAgain())
            Renderer::Get().LetGoOfCopy(*icon->texture);
    };
    // The first call goes through every icon; later ones look only at the kinds of the previous
    // call. With A and B shown before and only B now, A is let go and B stays.
    if (!iconsShown) {
        for (const auto& [type, icon] : pickups.powerupIconSprites) letGo(type, icon);
    } else {
        for (const PowerupType2D type : *iconsShown) {
            if (const auto icon = pickups.powerupIconSprites.find(type); icon != pickups.powerupIconSprites.end())
                letGo(type, icon->second);
        }
    }
    iconsShown.emplace(shown.begin(), shown.end());
}

Routine PowerupSpawner2D::SpawnLoop() {
    co_await Seconds(firstSpawnDelay);
    while (true) {
        // With the field full or no free spot found, this round is skipped and the next try
        // follows after the usual delay.
        const auto position = std::ssize(ActivePickups()) < maxActive ? TryFindSpawnPosition() : std::nullopt;
        if (position) co_await WarnAndSpawn(RandomKind(), *position);
        co_await Seconds(Random::Range(spawnMinDelay, spawnMaxDelay));
    }
}

Routine PowerupSpawner2D::WarnAndSpawn(PowerupType2D type, Vec2 position) {
    warning = BuildPickupWarning(type, pickups, &Object());
    warningKind = type;
    if (attachmentArt) attachmentArt->ReadAhead(type);
    const double endTime = Time::Now() + warningTime;
    std::optional<Vec2> place = position;
    // The place is checked again each frame. If closing walls take it, the warning hops to another
    // free spot without starting its time over; if there is none, the loop ends and no pickup
    // comes.
    while (place && Time::Now() < endTime) {
        const float throb = 0.85f + 0.18f * static_cast<float>(std::sin(18 * Time::Now()));
        warning->SetPosition(*place);
        warning->SetLocalScale(throb * WarningScale * pickups.pickupScale);
        co_await NextFrame();
        if (attachmentArt) attachmentArt->Take(false);
        place = TryKeepPosition(*place);
    }
    Remove(*warning);
    // A gun may touch the pickup in the frame in which it comes.
    if (attachmentArt) attachmentArt->Take(true);
    if (place) BuildPickup(type, *place, pickups, &Object());
}

std::optional<Rect> PowerupSpawner2D::EffectiveSpawnArea() const {
    Rect area = spawnArea;
    if (arenaShrink) {
        const float margin = std::max(obstacleRadius, pickups.solidRadius * pickups.pickupScale) + WallClearance;
        // What counts is where the walls are heading, not where they stand now, so nothing is
        // placed in a strip about to close. With a spawn area from -8 to 8, walls closing to -6
        // and 6 and a margin of 0.6, x runs from -5.4 to 5.4.
        const Rect walls = arenaShrink->TargetBounds();
        area.x = std::max(spawnArea.Left(), walls.Left() + margin);
        area.width = std::min(spawnArea.Right(), walls.Right() - margin) - area.x;
    }
    return area.width > MinAreaExtent && area.height > MinAreaExtent ? std::optional(area) : std::nullopt;
}

// In landscape a negative fallSpawnHeight counts as zero, and the cap wins: a top of 3.5 and a
// height of 1 give 4.02, not 4.5.
float PowerupSpawner2D::FallStartHeight() const {
    if (!MobileArenaLayout2D::Active())
        return std::min(spawnArea.Top() + std::max(fallSpawnHeight, 0.0f), MaxFallStartHeight);
    const float top = arenaShrink ? arenaShrink->TargetBounds().Top() : MobileArenaLayout2D::ArenaSize.y / 2;
    return MobileArenaLayout2D::PowerupFallStartY(spawnArea, fallSpawnHeight, top);
}

bool PowerupSpawner2D::IsFree(Vec2 position) const {
    const auto isNear = [&](const GunPlayer2D* fighter) {
        return !fighter->Health().IsDead() && Distance(fighter->Object().Position(), position) < minPlayerDistance;
    };
    return std::ranges::none_of(GunPlayer2D::ActiveInstances(), isNear) &&
           Physics::OverlapCircle(position, obstacleRadius, {.triggers = false}).empty();
}

std::optional<Vec2> PowerupSpawner2D::TryFindSpawnPosition() const {
    const auto area = EffectiveSpawnArea();
    for (int i = 0; area && i < MaxPositionTries; ++i) {
        const Vec2 position{Random::Range(area->Left(), area->Right()), FallStartHeight()};
        if (IsFree(position)) return position;
    }
    return std::nullopt;
}

// Only x is tested, so a landed pickup keeps its low place and a fighter nearby does not displace
// it. A position that holds comes back unchanged, which lets FollowArenaShrink detect a move by
// comparing.
std::optional<Vec2> PowerupSpawner2D::TryKeepPosition(Vec2 position) const {
    const auto area = EffectiveSpawnArea();
    return area && position.x >= area->Left() && position.x <= area->Right() ? position : TryFindSpawnPosition();
}

void PowerupSpawner2D::OnUpdate() {
    // What the field no longer shows need not stay, on the card or within the guns' reach.
    const std::vector<PowerupType2D> onTheField = KindsOnTheField();
    LetGoOfIconsNoLongerShown(onTheField);
    if (attachmentArt) attachmentArt->GiveBackUnheld(onTheField);

    if (!spawnRoutine.IsRunning()) return;
    if (!arenaShrink) arenaShrink = World::FindFirst<ArenaShrink2D>();
    if (!arenaShrink) return;
    if (arenaShrink->IsAnimating()) RescueOvertakenPickups();
    if (handledBoundsRevision == arenaShrink->BoundsRevision()) return;
    handledBoundsRevision = arenaShrink->BoundsRevision();
    FollowArenaShrink();
}

void PowerupSpawner2D::FollowArenaShrink() {
    for (PowerupPickup2D* pickup : ActivePickups()) {
        if (pickup->IsClaimed()) continue;
        const Vec2 position = pickup->Object().Position();
        // An empty place differs from position too, and MoveOrRemove then removes the pickup. One
        // that keeps its place is left alone, as repositioning would restart its fall and its
        // lifetime.
        if (const auto place = TryKeepPosition(position); place != position) MoveOrRemove(*pickup, place);
    }
}

/// On a phone the floor and the ceiling close in too, and would leave a pickup out of everybody's reach.
void PowerupSpawner2D::RescueOvertakenPickups() {
    const Rect walls = arenaShrink->CurrentBounds();
    for (PowerupPickup2D* pickup : ActivePickups()) {
        const float y = pickup->Object().Position().y;
        // Asks for a new spot directly, since TryKeepPosition looks at x alone and could hand back
        // the very height that is out of reach.
        if (!pickup->IsClaimed() && (y < walls.Bottom() || y > walls.Top()))
            MoveOrRemove(*pickup, TryFindSpawnPosition());
    }
}

} // namespace Wexmoral::TwoD
