#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "combat/attachments/pickup_template.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

class ArenaShrink2D;
class AttachmentArtInReach;

/// Drops random pickups into the open part of the arena, each after a short warning. Times are game seconds.
class PowerupSpawner2D final : public Component {
public:
    PickupSettings pickups;
    float firstSpawnDelay = 2.6f;
    float spawnMinDelay = 5;
    float spawnMaxDelay = 8;
    float warningTime = 0.6f;
    int maxActive = 2;
    float minPlayerDistance = 2.1f;
    float obstacleRadius = 0.5f;
    /// Above the area's top.
    float fallSpawnHeight = 0.82f;

    PowerupSpawner2D();
    ~PowerupSpawner2D() override;

    /// From now on the attachments' pictures are read as their pickups are announced, and given back once no pickup
    /// announces their kind and no live gun holds it: a match's guns start bare, where a level's fit their loadout.
    void ReadAttachmentArtAhead();
    /// Null when every fighter holds every kind's.
    const AttachmentArtInReach* AttachmentArt() const { return attachmentArt.get(); }
    /// Has every fighter hold the kind's pictures now, where they are read as pickups come.
    void HoldAttachmentArt(PowerupType2D type);

    /// Starts afresh over a world rectangle.
    void BeginSpawning(const Rect& area);
    /// Also removes every pickup and warning.
    void StopSpawning();

private:
    void OnUpdate() override;

    Routine SpawnLoop();
    Routine WarnAndSpawn(PowerupType2D type, Vec2 position);

    std::vector<PowerupPickup2D*> ActivePickups() const;
    /// Those that its warning and its pickups show.
    std::vector<PowerupType2D> KindsOnTheField() const;
    void LetGoOfIconsNoLongerShown(std::span<const PowerupType2D> shown);
    std::optional<Rect> EffectiveSpawnArea() const;
    float FallStartHeight() const;
    bool IsFree(Vec2 position) const;
    std::optional<Vec2> TryFindSpawnPosition() const;
    std::optional<Vec2> TryKeepPosition(Vec2 position) const;
    void FollowArenaShrink();
    void RescueOvertakenPickups();

    Rect spawnArea{-6.95f, -3.35f, 13.9f, 6.7f};
    Ref<ArenaShrink2D> arenaShrink;
    std::optional<int> handledBoundsRevision;
    RoutineHandle spawnRoutine;
    Ref<SceneObject> warning;
    PowerupType2D warningKind{};
    /// The kinds whose icons the field showed in the last update; none before the first, when every icon may be on
    /// the card, sent with the scene's pictures.
    std::optional<std::vector<PowerupType2D>> iconsShown;
    std::unique_ptr<AttachmentArtInReach> attachmentArt;
};

} // namespace Wexmoral::TwoD
