#pragma once

#include <optional>
#include <vector>

#include "arena/maps/arena_map_manager.h"
#include "engine/math/vec2.h"

namespace Wexmoral::TwoD {

class MapBulletDeflector2D;
class MapTransitionBridge2D;

/// What a slide shows apart from the two maps themselves: a frame on each, and a bridge between them or else one
/// backdrop that they share and that stays still.
class MapSlide {
public:
    explicit MapSlide(ArenaPresentation& scenery) : presentation(scenery) {}

    struct Pair {
        const BuiltMap& live;
        const BuiltMap& next;
        const MapBackgroundCatalog2D* catalog;
        float distance;
        bool mayShareBackdrop;
    };

    /// Chooses how the two are joined. False, with a logged error, when they cannot be.
    bool ConfigureBridge(const Pair& pair);
    /// Gives each its frame, and switches the live map's rails off. Later calls do nothing.
    void Begin(const BuiltMap& live, const BuiltMap& next);
    void ShowProgress(const SceneObject& liveRoot, float progress);
    /// Whether the two maps share one backdrop, which stays still in view through the slide.
    bool HoldsSharedBackdrop() const { return held.has_value(); }

    /// Undoes `Begin`.
    void ClearSlideFrameVisuals();
    void RestoreStationaryCampaignBackdrop();

    Ref<SpriteRenderer> outgoingSlideFrameRenderer;
    Ref<SpriteRenderer> incomingSlideFrameRenderer;

private:
    struct HeldBackdrop {
        Ref<SpriteRenderer> outgoing, incoming;
        Vec2 localPosition, worldPosition;
        bool incomingWasEnabled;
    };

    struct Rail {
        Ref<MapBulletDeflector2D> deflector;
        bool wasActive;
    };

    bool TryHoldSharedBackdrop(const Pair& pair);
    bool TryUsePhoneArtwork(const Pair& pair);
    bool UseFallbackBridge(const Pair& pair);

    ArenaPresentation& presentation;
    std::optional<HeldBackdrop> held;
    std::optional<bool> arenaFrameEnabledBeforeSlide;
    std::optional<std::vector<Rail>> outgoingSlideRails;
};

} // namespace Wexmoral::TwoD
