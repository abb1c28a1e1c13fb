#pragma once

#include <memory>
#include <optional>
#include <string>

#include "arena/maps/arena_map_definition.h"
#include "arena/maps/map_rotation.h"
#include "engine/render/shader_uses.h"
#include "engine/render/sprite.h"

namespace Wexmoral {
class SpritePrefetch;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class ArenaPresentation;
class ArenaShrink2D;
class MapBackgroundCatalog2D;
class MapLibrary;
class MapSlide;
class MapTemplate;

/// A map that has been built, under a root of its own.
struct BuiltMap {
    Ref<SceneObject> root;
    int index = 0;
    ArenaMapFacts facts{.mapName = "Pinball Lanes"};
    /// The addresses of the pictures that its build loaded.
    std::vector<std::string> pictures;
};

/// Owns the live map and the one prepared beside it. Every refusal is logged, and leaves the live map as it was.
class ArenaMapManager2D final : public Component {
public:
    static constexpr float DefaultSlideDistance = 30;

    /// Start-up hook. Otherwise a versus match begins on the map that was live last.
    static void ResetRotation(int firstMapIndex = 0);

    ArenaMapManager2D();
    ~ArenaMapManager2D() override;

    // Read from the content unless they are set before the first build.
    std::shared_ptr<const MapLibrary> library;
    std::shared_ptr<const MapBackgroundCatalog2D> mapBackgroundCatalog;
    float slideDistance = DefaultSlideDistance;
    /// Whether the scene let go of the pieces' art that its opening map does not show: each map then reads its own
    /// with its backdrops, ahead of its slide, and lets go of it when it has slid away. A match plays a few of the
    /// maps, each with its own mechanics; a level's read the whole bundle with the scene.
    bool readsPieceArtWithMaps = false;

    bool ValidateTemplateConfiguration();
    static bool IsVersusMapEligible(int mapIndex, int participantCount) {
        return MapRotation::IsVersusMapEligible(mapIndex, participantCount);
    }

    // Building

    /// The backdrops that the first map of a scene will show, for the scene's load to read ahead: the map that
    /// `BuildCurrentMap` would build, with its pieces' art, or in a campaign level (`chapter` from 1) that of
    /// `mapIndex`.
    static std::vector<std::string> VersusOpeningBackdrops(int participantCount);
    static std::vector<std::string> CampaignOpeningBackdrops(int mapIndex, int chapter, int level);

    /// What the map of a match's round draws with beyond any fight's, and the map that slides in after it, for the
    /// scene's load to compile ahead: at its start, of the first map that `BuildCurrentMap` would build; in a match, of
    /// the live map. Each slide asks again (`SceneLoader::RefreshScenePrograms`).
    static ShaderUses VersusMapShaders(int participantCount);
    /// What a campaign level's map draws with beyond any fight's, as for `CampaignOpeningBackdrops`.
    static ShaderUses CampaignMapShaders(int mapIndex, int chapter, int level);

    /// The first versus map at or after the one that was live last.
    bool BuildCurrentMap(SpawnTargets spawnTargets, int participantCount);
    bool BuildMapByIndex(int mapIndex, SpawnTargets spawnTargets, int participantCount) {
        return DebugBuildMapByIndex(mapIndex, -1, spawnTargets, participantCount);
    }
    bool DebugBuildMapByIndex(int mapIndex, int variantIndex, SpawnTargets spawnTargets, int participantCount);
    void AdvanceToNextMap(int participantCount);

    // The campaign's context. It holds for every later build until it is set again.

    /// The level's number in chapter one, else 0.
    void SetCampaignPresentationLevel(int level) { campaignPresentationLevel = level; }
    void SetCampaignBackgroundContext(int chapter, int level);
    /// A variant of -1 leaves it to the map's own rotation.
    void SetCampaignLevelLayout(std::optional<Vec2> playerSpawn, int mechanicVariant);

    // The live map

    int CurrentMapIndex() const { return current.index; }
    /// With its variant's name.
    const std::string& CurrentMapName() const { return current.facts.mapName; }
    Rect PowerupSpawnArea() const { return current.facts.powerupSpawnArea; }
    const ArenaBackdropTheme2D& CurrentBackdropTheme() const { return current.facts.backdropTheme; }
    SceneObject* CurrentMapRoot() const { return current.root; }
    SceneObject* NextMapRoot() const { return pending.root; }
    int DebugCurrentVariantIndex() const;

    void BeginVersusRound(ArenaShrink2D* arenaShrink, int participantCount);
    /// Also starts decoding the next map's pictures on another thread, while the round's end is shown, for its slide,
    /// which sends them to the card. Read while the round was fought, they would be held through it.
    void EndVersusRound(int participantCount);
    bool IsCurrentMapMechanicAnimating() const;

    // Sliding. The next map is built one slide distance to the right, and the spawn targets go with it. The caller
    // owns the timing and the easing, and moves the fighters.

    float SlideDistance() const { return slideDistance; }
    bool PrepareNextMapForSlide(SpawnTargets spawnTargets, int participantCount);
    bool PrepareMapForSlideByIndex(int mapIndex, SpawnTargets spawnTargets, int participantCount);
    /// Leaves the live map playable until the slide begins.
    bool PreloadMapForSlideByIndex(int mapIndex, SpawnTargets spawnTargets, int participantCount);
    void BeginPreparedMapSlide();
    void SetSlideProgress(float progress);
    void CompleteSlideMap(SpawnTargets spawnTargets);
    void CancelPreloadedMapForSlide();

    SpriteRenderer* OutgoingSlideFrameRenderer() const;
    SpriteRenderer* IncomingSlideFrameRenderer() const;
    bool HasSlideFrameVisuals() const { return OutgoingSlideFrameRenderer() && IncomingSlideFrameRenderer(); }

    // The frame and the backdrop

    float ArenaFrameIntroReveal() const;
    void SetArenaFrameIntroReveal(float reveal);
    void RefreshArenaBackdropFit(bool force = false);
    void ApplyArenaVisualThemeImmediately(const ArenaFrameTheme2D& frameTheme,
                                          const ArenaBackdropTheme2D& backdropTheme);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    int NextVersusMap(int participantCount) const;
    /// Decodes the next versus map's pictures on another thread, for its slide.
    void ReadNextMapAhead(int participantCount);
    /// Takes what that read, waiting for it if need be, and holds it for the slide, which sends it to the card. A late
    /// update takes it once it is in, and preparing a slide takes it too.
    void TakeNextMapAhead();
    std::optional<BuiltMap> TryCreateMap(int mapIndex, SpawnTargets spawnTargets, int participantCount,
                                         const char* rootName, Vec2 rootPosition);
    const MapTemplate* TemplateFor(int slot, int participantCount) const;
    bool TryFill(SceneObject& root, const MapTemplate& source, SpawnTargets spawnTargets) const;
    void Dress(ArenaMapDefinition2D& map) const;
    void PlaceCampaignSpawn(const SceneObject& root, SpawnTargets spawnTargets) const;
    void GoLive(BuiltMap map);
    /// Removes the map's root at the end of the frame.
    void Discard(BuiltMap& map);
    /// Lets go of the pictures of maps whose roots have gone, but those that something else still shows.
    void GiveBackWhatDiscardedMapsShowed();
    /// Once the live map has slid out of view, gives back its backdrop's picture.
    void GiveBackSlidAwayBackdrop();
    void ApplyCurrentThemes();
    bool ConfigureCurrentTransitionBridge(const BuiltMap& target);
    void RefreshPortraitBackgroundCoverage();

    BuiltMap current;
    BuiltMap pending;
    struct DiscardedMap {
        Ref<SceneObject> root;
        std::vector<std::string> pictures;
    };
    std::vector<DiscardedMap> discarded;
    float currentSlideProgress = 0;
    Vec2 fittedPhoneBackgroundView;

    int campaignPresentationLevel = 0;
    int campaignBackgroundChapter = 0;
    int campaignBackgroundLevel = 0;
    std::optional<Vec2> campaignPlayerSpawn;
    int campaignMechanicVariant = -1;

    std::unique_ptr<ArenaPresentation> presentation;
    std::unique_ptr<MapSlide> slide;
    std::unique_ptr<SpritePrefetch> backdropPrefetch;
    /// What it read, from when it is in until the next map is built, which would otherwise free them as unused.
    std::vector<SpritePtr> nextBackdrops;
    /// Those of the map prepared beside the live one, to be sent to the card as its slide begins.
    std::vector<SpritePtr> slidePictures;
};

} // namespace Wexmoral::TwoD
