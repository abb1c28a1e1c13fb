/*
 * Fills the gap between two maps while the arena slides from one to the next, and undoes its
 * changes afterwards. ConfigureBridge settles the look and has to run before Begin, which reads
 * held to decide whether the bridge's picture is sent ahead. Begin trades the shared frame for two
 * copies and switches off the outgoing rails; ShowProgress then follows the slide.
 * ClearSlideFrameVisuals undoes Begin's changes to frame and rails, and
 * RestoreStationaryCampaignBackdrop lets go of a held backdrop.
 */
#include "arena/maps/map_slide.h"

#include "arena/maps/arena_presentation.h"
#include "arena/maps/map_background_catalog.h"
#include "arena/maps/map_template.h"
#include "arena/mechanics/map_bullet_deflector.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/phone_background_coverage.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace Wexmoral::TwoD {
namespace {

constexpr const char* RuntimeBridgeName = "RuntimeTransitionBridge";

/// The live map's own bridge, or a new one of that look.
MapTransitionBridge2D& EnsureBridge(const MapSlide::Pair& pair, SpritePtr sprite, MaterialPtr material) {
    if (MapTransitionBridge2D* own = MapTransitionBridge2D::OfMap(*pair.live.root)) return *own;
    SceneObject& object = pair.live.root->CreateChild(RuntimeBridgeName);
    // Local to the live root, so the bridge travels with that map: at a distance of 40 it stands
    // 20 to the side.
    object.SetLocalPosition({pair.distance / 2, 0});
    object.Add<SpriteRenderer>(std::move(sprite), TransitionFallback::SortingOrder, std::move(material));
    MapTransitionBridge2D& bridge = object.Add<MapTransitionBridge2D>();
    if (MobileArenaLayout2D::Active()) bridge.FitAuthoredSize(MobileArenaLayout2D::TransitionSize(pair.distance), true);
    return bridge;
}

} // namespace

// Tries the looks in order: a backdrop held still, phone artwork, then the map's own bridge or the
// fallback. The first that succeeds ends the search. An own bridge that cannot be restored gives
// false without a try at the fallback.
bool MapSlide::ConfigureBridge(const Pair& pair) {
    if (!pair.live.root) {
        Log::Error("[ArenaMapManager2D] Cannot prepare a slide transition without a current map root.");
        return false;
    }
    if (TryHoldSharedBackdrop(pair)) return true;
    // A hold left from an earlier call has to go, or ShowProgress would keep the new bridge at
    // progress 0.
    RestoreStationaryCampaignBackdrop();
    if (TryUsePhoneArtwork(pair)) return true;

    MapTransitionBridge2D* own = MapTransitionBridge2D::OfMap(*pair.live.root);
    // EnsureBridge may have added a bridge to this map before. Its name tells it from an authored
    // one, and it goes to the fallback look.
    if (!own || own->Object().Name() == RuntimeBridgeName ||
        !MapRotation::IsAuthoredTransitionPair(pair.live.index, pair.next.index)) {
        return UseFallbackBridge(pair);
    }
    if (own->UseAuthoredAppearance()) return true;
    Log::Error("[ArenaMapManager2D] Authored transition bridge for map {} cannot be restored for target map {}.",
               pair.live.index, pair.next.index);
    return false;
}

bool MapSlide::TryHoldSharedBackdrop(const Pair& pair) {
    if (!pair.mayShareBackdrop || !pair.catalog) return false;
    SpriteRenderer* outgoing = pair.catalog->FindBackdrop(pair.live.root);
    SpriteRenderer* incoming = pair.catalog->FindBackdrop(pair.next.root);
    if (!outgoing || !incoming || outgoing->sprite != incoming->sprite || outgoing->color != incoming->color)
        return false;
    if (held && held->outgoing == outgoing && held->incoming == incoming) return true;

    // Undone before the new record is taken: an incoming backdrop that ShowProgress had switched
    // off would otherwise be recorded as off, and stay so.
    RestoreStationaryCampaignBackdrop();
    const SceneObject& object = outgoing->Object();
    // The root's offset is taken out, which gives the place the backdrop has with the root at
    // zero: standing at x = -5 under a root at -5, it is held at 0.
    held = {outgoing, incoming, object.LocalPosition(), object.Position() - pair.live.root->LocalPosition(),
            incoming->Enabled()};
    if (MapTransitionBridge2D* bridge = MapTransitionBridge2D::OfMap(*pair.live.root)) bridge->Hide();
    return true;
}

bool MapSlide::TryUsePhoneArtwork(const Pair& pair) {
    if (!MobileArenaLayout2D::Active() || !pair.catalog) return false;
    const MapBackgroundCatalog2D& catalog = *pair.catalog;
    const Vec2 view = PhoneBackgroundCoverage2D::ViewSize(presentation.ArenaCamera());
    catalog.FitPortraitCoverage(pair.live.root, view);
    catalog.FitPortraitCoverage(pair.next.root, view);
    const SpriteRenderer* outgoing = catalog.FindBackdrop(pair.live.root);
    const SpriteRenderer* incoming = catalog.FindBackdrop(pair.next.root);
    if (!outgoing || !incoming) return false;

    const bool same = outgoing->sprite == incoming->sprite;
    // Equal backdrops need no entry in the catalog: their own picture fills the gap.
    const auto found = same ? MapBackgroundCatalog2D::FoundArtwork{outgoing->sprite}
                            : catalog.TryGetTransitionArtwork(*outgoing->sprite, *incoming->sprite);
    if (!found) return false;
    if (EnsureBridge(pair, found->artwork, catalog.portraitTransitionMaterial)
            .UsePhoneArtworkAppearance(catalog.portraitTransitionMaterial, outgoing, incoming, found->artwork,
                                       found->reverse, same, view)) {
        return true;
    }
    // On a very wide screen the two backdrops leave no gap to fill. The slide does not depend on its decoration.
    Log::Warning("[ArenaMapManager2D] Phone artwork bridge has no valid backdrop overlap or material.");
    return false;
}

bool MapSlide::UseFallbackBridge(const Pair& pair) {
    Vec2 size = MapRotation::TransitionBridgeSize;
    if (MobileArenaLayout2D::Active()) {
        const Vec2 view = PhoneBackgroundCoverage2D::ViewSize(presentation.ArenaCamera());
        size = {MobileArenaLayout2D::TransitionSize(pair.distance).x, PhoneBackgroundCoverage2D::SurfaceSize(view).y};
    } else if (PortraitArenaPreview2D::Active()) {
        size.y = PortraitArenaPreview2D::MapVisualHeight();
    }
    SpritePtr sprite;
    MaterialPtr material;
    // A ContentError ends here as a logged false, so the caller learns of the failure without an
    // exception.
    try {
        sprite = TransitionFallback::Picture();
        material = TransitionFallback::Surface();
    } catch (const ContentError&) {
        Log::Error("[ArenaMapManager2D] Runtime fallback bridge assets are unavailable for map transition {} -> {}.",
                   pair.live.index, pair.next.index);
        return false;
    }
    if (EnsureBridge(pair, sprite, material)
            .UseFallbackAppearance(sprite, material, size, pair.live.facts.backdropTheme.CenterColor(),
                                   pair.next.facts.backdropTheme.CenterColor())) {
        return true;
    }
    Log::Error("[ArenaMapManager2D] Failed to configure the runtime fallback bridge for map transition {} -> {}.",
               pair.live.index, pair.next.index);
    return false;
}

void MapSlide::Begin(const BuiltMap& live, const BuiltMap& next) {
    // A set outgoingSlideRails, even with no rails in it, means that a slide is running. A second
    // pass would record the hidden frame and the stopped rails as the state to return to.
    if (outgoingSlideRails) return;
    // The live map moves from the first frame on, and the picture that kept its backdrop still would stand unused
    // beside the next map's, which is sent now. A backdrop that both share stays still, stays kept, and needs no
    // bridge. The bridge shows a few frames in: on the card by then, a share a frame, ahead of the next map's pictures.
    const MapTransitionBridge2D* bridge = MapTransitionBridge2D::OfMap(*live.root);
    if (!held) {
        Renderer::Get().LetGoOfKeptBackdrops();
        if (bridge && bridge->TargetRenderer().sprite)
            Renderer::Get().SendAhead(bridge->TargetRenderer().sprite->texture);
    }
    if (SpriteRenderer* frame = presentation.Frame()) {
        // The copies come before the frame is hidden, since the outgoing one takes the frame's
        // present look.
        outgoingSlideFrameRenderer = presentation.CreateSlideFrame(*live.root, "OutgoingArenaFrameGlow", nullptr);
        incomingSlideFrameRenderer =
            presentation.CreateSlideFrame(*next.root, "IncomingArenaFrameGlow", &next.facts.frameTheme);
        arenaFrameEnabledBeforeSlide = frame->Enabled();
        frame->SetEnabled(false);
    }
    outgoingSlideRails.emplace();
    for (auto* rail : live.root->GetAllInChildren<MapBulletDeflector2D>(Search::IncludeInactive)) {
        // The state is noted before it is changed, so that a rail that was already off is not
        // switched on afterwards.
        outgoingSlideRails->push_back({rail, rail->SurfaceCollider().Enabled()});
        rail->SetMapActive(false);
    }
}

void MapSlide::ShowProgress(const SceneObject& liveRoot, float progress) {
    if (held && held->outgoing && held->incoming) {
        // The backdrop hangs under the moving root, so its world position has to be set again
        // after each move of the root; set before the move, it would be carried along.
        held->outgoing->Object().SetPosition(held->worldPosition);
        held->incoming->SetEnabled(false);
    }
    if (MapTransitionBridge2D* bridge = MapTransitionBridge2D::OfMap(liveRoot))
        bridge->SetTransitionProgress(held ? 0 : progress);
}

// Each field is emptied as it is read, so a second call finds nothing left to undo.
void MapSlide::ClearSlideFrameVisuals() {
    for (Ref<SpriteRenderer>* copy : {&outgoingSlideFrameRenderer, &incomingSlideFrameRenderer}) {
        if (SpriteRenderer* frame = std::exchange(*copy, nullptr)) {
            frame->SetEnabled(false);
            frame->Object().Destroy();
        }
    }
    if (const auto wasShown = std::exchange(arenaFrameEnabledBeforeSlide, std::nullopt)) {
        if (SpriteRenderer* frame = presentation.KnownFrame()) frame->SetEnabled(*wasShown);
    }
    // Emptying the rails also lets the next Begin through.
    for (const Rail& rail : std::exchange(outgoingSlideRails, std::nullopt).value_or(std::vector<Rail>{})) {
        if (rail.deflector) rail.deflector->SetMapActive(rail.wasActive);
    }
}

void MapSlide::RestoreStationaryCampaignBackdrop() {
    // Local, not world: the root may have moved since, and the backdrop belongs back in its place
    // within the map.
    if (held && held->outgoing) held->outgoing->Object().SetLocalPosition(held->localPosition);
    if (held && held->incoming) held->incoming->SetEnabled(held->incomingWasEnabled);
    held.reset();
}

} // namespace Wexmoral::TwoD
