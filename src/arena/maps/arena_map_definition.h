#pragma once

#include <array>
#include <span>
#include <string>

#include "arena/maps/arena_themes.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

constexpr Rect DefaultPowerupSpawnArea{-6.95f, -3.35f, 13.9f, 6.7f};

/// The caller's four spawn objects, which a map moves onto its own spawn points.
using SpawnTargets = std::span<const Ref<SceneObject>>;

/// What a map says of itself, apart from its pieces.
struct ArenaMapFacts {
    bool SupportsParticipantCount(int count) const {
        return requiredParticipantCount <= 0 || count == requiredParticipantCount;
    }

    std::string mapName = "Arena";
    Rect powerupSpawnArea = DefaultPowerupSpawnArea;
    /// Turns what lies under "Geometry" into cover, instead of deleting it.
    bool preserveAuthoredGeometry = false;
    int requiredParticipantCount = 0; ///< 0 is any
    ArenaFrameTheme2D frameTheme;
    ArenaBackdropTheme2D backdropTheme = ArenaBackdropTheme2D::Default;
};

/// On the root of a built map.
class ArenaMapDefinition2D final : public Component, public ArenaMapFacts {
public:
    static constexpr std::size_t RequiredSpawnPointCount = 4;

    explicit ArenaMapDefinition2D(ArenaMapFacts facts = {}) : ArenaMapFacts(std::move(facts)) {}

    std::array<Ref<SceneObject>, RequiredSpawnPointCount> spawnPoints;

    const std::string& MapName() const;
    bool PreserveAuthoredGeometry() const { return preserveAuthoredGeometry; }
    bool HasCompleteSpawnPoints() const;
    /// False, with nothing moved, unless there are four spawn points and four targets.
    bool ApplySpawnPoints(SpawnTargets targets) const;
};

} // namespace Wexmoral::TwoD
