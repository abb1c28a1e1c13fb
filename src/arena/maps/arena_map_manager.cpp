#include "arena/maps/arena_map_manager.h"

#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_presentation.h"
#include "arena/maps/map_background_catalog.h"
#include "arena/maps/map_slide.h"
#include "arena/maps/map_template.h"
#include "arena/mechanics/map_destruction_rules.h"
#include "arena/mechanics/map_elimination_shrink.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mechanics/map_stationary_perimeter.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "arena/mobile/phone_background_coverage.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "engine/base/strings.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_prefetch.h"
#include "engine/scene/world.h"
#include "feel/effects/screen/arcade_display.h"

namespace Wexmoral::TwoD {
namespace {

constexpr const char* LiveRootName = "ArenaMapRuntime";
constexpr const char* NextRootName = "ArenaMapNext";
constexpr Vec2 ChapterOnePlayerSpawn{-5.45f, 0};
constexpr int ChapterOneLevelCount = 9;

/// The slot that was live last, in this run of the game.
int nextMapIndex = 0;

/// Chapter one's first levels play Open Field's slot on maps of their own.
bool PlaysChapterOneMap(int slot, int presentationLevel) {
    return slot == MapRotation::OpenFieldMapIndex && presentationLevel >= 1 &&
           std::cmp_less_equal(presentationLevel, MapLibrary::ChapterOneMapCount);
}

/// The template that a map's build takes, or nothing for a map that does not exist: its build reports that.
const MapTemplate* TemplateOfMap(const MapLibrary& library, int mapIndex, int chapter, int level) {
    const int slot = MapRotation::NormalizeSlot(mapIndex);
    const bool ownMap = chapter == 1 && PlaysChapterOneMap(slot, level);
    const std::vector<MapTemplate>& maps = ownMap ? library.chapterOneMaps : library.mapTemplates;
    const std::size_t index = ownMap ? level - 1 : slot;
    return index < maps.size() ? &maps[index] : nullptr;
}

/// The pictures that a map's build loads: its backdrops, then its decorations, and its pieces' art where the scene
/// does not hold all of it (`ArenaMapManager2D::readsPieceArtWithMaps`).
std::vector<std::string> PicturesOf(const MapTemplate& map, const MapBackgroundCatalog2D& catalog, int chapter,
                                    int level, bool withPieceArt) {
    std::vector<std::string> pictures =
        catalog.AddressesOf(map.Backdrops(catalog.CampaignBackdrop(chapter, level)), MobileArenaLayout2D::Active());
    pictures.insert(pictures.end(), map.DecorationArt().begin(), map.DecorationArt().end());
    if (withPieceArt) pictures.insert(pictures.end(), map.PieceArt().begin(), map.PieceArt().end());
    return pictures;
}

std::vector<std::string> PicturesOfMap(const MapLibrary& library, const MapBackgroundCatalog2D& catalog, int mapIndex,
                                       int chapter, int level, bool withPieceArt) {
    const MapTemplate* map = TemplateOfMap(library, mapIndex, chapter, level);
    return map ? PicturesOf(*map, catalog, chapter, level, withPieceArt) : std::vector<std::string>();
}

/// What a map draws with beyond any fight's, with the phone's backdrops.
ShaderUses ShadersOfMap(const MapLibrary& library, int mapIndex, int chapter, int level) {
    ShaderUses uses;
    if (const MapTemplate* map = TemplateOfMap(library, mapIndex, chapter, level)) uses.Add(map->shaders);
    if (MobileArenaLayout2D::Active() || PortraitArenaPreview2D::Active())
        uses.Add(MapBackgroundCatalog2D::PortraitShaderName);
    return uses;
}

template <class... Args>
bool Refuse(fmt::format_string<Args...> reason, Args&&... arguments) {
    Log::Error("[ArenaMapManager2D] {}", fmt::format(reason, std::forward<Args>(arguments)...));
    return false;
}

template <class T>
T* FirstIn(const SceneObject* root) {
    return root ? root->GetInChildren<T>(Search::IncludeInactive) : nullptr;
}

bool ValidateSpawnTargets(SpawnTargets targets) {
    constexpr std::size_t Required = ArenaMapDefinition2D::RequiredSpawnPointCount;
    if (targets.size() < Required)
        return Refuse("Map loading requires {} runtime spawn targets, but found {}.", Required, targets.size());
    for (std::size_t i = 0; i < Required; ++i) {
        if (!targets[i]) return Refuse("Runtime spawn target {} is missing.", i);
    }
    return true;
}

/// Returns the name of the map's variant, if it has variants.
std::string SetMapMechanicsActive(const SceneObject& root, bool active) {
    std::string variantName;
    for (auto* controller : root.GetAllInChildren<MapMechanicVariantController2D>(Search::IncludeInactive)) {
        controller->SetMapActive(active);
        if (IsBlank(variantName)) variantName = controller->ActiveVariantDisplayName();
    }
    for (auto* mechanism : root.GetAllInChildren<MapPlaytestMechanism2D>(Search::IncludeInactive)) {
        if (!mechanism->Object().GetInParents<MapMechanicVariantController2D>()) mechanism->SetMapActive(active);
    }
    return variantName;
}

std::string AppendMechanicName(const std::string& mapName, const std::string& variantName) {
    return IsBlank(variantName) ? mapName : mapName + " · " + variantName;
}

void PlaceRoot(SceneObject& root, float x) {
    root.SetLocalPosition({x, 0});
    root.Get<MapStationaryPerimeter2D>()->SetSlideAppearance(1);
}

void FitPortraitChapterBackground(const SceneObject& map) {
    SceneObject* background = map.FindChild("Backdrop/ChapterBackground");
    const SpriteRenderer* renderer = background ? background->Get<SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite || renderer->sprite->Size().y <= 0) return;
    const Vec2 scale = background->LocalScale();
    background->SetLocalScale(
        std::max({scale.x, scale.y, PortraitArenaPreview2D::MapVisualHeight() / renderer->sprite->Size().y}));
}

/// The picture of the map's bridge, which shows only in the slide that leaves the map.
const Sprite* BridgeArtOf(const SceneObject* mapRoot) {
    const MapTransitionBridge2D* bridge = mapRoot ? MapTransitionBridge2D::OfMap(*mapRoot) : nullptr;
    return bridge ? bridge->TargetRenderer().sprite.get() : nullptr;
}

Rect LayoutPowerupArea(const Rect& authored) {
    if (MobileArenaLayout2D::Active()) return MobileArenaLayout2D::MapPowerupArea(authored);
    return PortraitArenaPreview2D::Active() ? PortraitArenaPreview2D::MapPowerupArea(authored) : authored;
}

} // namespace

void ArenaMapManager2D::ResetRotation(int firstMapIndex) {
    nextMapIndex = firstMapIndex;
}

ArenaMapManager2D::ArenaMapManager2D()
    : presentation(std::make_unique<ArenaPresentation>()),
      slide(std::make_unique<MapSlide>(*presentation)),
      backdropPrefetch(std::make_unique<SpritePrefetch>()) {}

ArenaMapManager2D::~ArenaMapManager2D() = default;

void ArenaMapManager2D::OnCreate() {
    presentation->FitCamera();
}

void ArenaMapManager2D::OnLateUpdate() {
    GiveBackWhatDiscardedMapsShowed();
    if (backdropPrefetch->IsReady()) TakeNextMapAhead();
    presentation->FitCamera();
    RefreshPortraitBackgroundCoverage();
    presentation->RefreshArenaBackdropFit();
    for (SpriteRenderer* frame :
         {presentation->KnownFrame(), OutgoingSlideFrameRenderer(), IncomingSlideFrameRenderer()}) {
        ArenaPresentation::AdvanceFrameTime(frame);
    }
}

void ArenaMapManager2D::Discard(BuiltMap& map) {
    SceneObject* root = std::exchange(map.root, nullptr);
    if (!root) return;
    SetMapMechanicsActive(*root, false);
    // Its solids must not meet the fighters that are placed on the next map in this same frame.
    root->SetActive(false);
    root->Destroy();
    discarded.push_back({root, std::move(map.pictures)});
}

void ArenaMapManager2D::GiveBackWhatDiscardedMapsShowed() {
    // A root goes at the end of the frame that discards it, and its renderers with it: by the next, the pictures
    // that it alone showed, the backdrop of a map that has slid away among them, are held by nothing but the cache.
    // (std::partition, not the ranges one, which clang 14 cannot instantiate over this vector with libstdc++ 12.)
    const auto gone =
        std::partition(discarded.begin(), discarded.end(), [](const DiscardedMap& map) { return bool(map.root); });
    if (gone == discarded.end()) return;
    for (auto map = gone; map != discarded.end(); ++map) {
        for (const std::string& address : map->pictures) Content::Get().ReleaseIfUnused<const Sprite>(address);
    }
    // A phone's slide joins the two backdrops with art of the catalog's own, on the bridge of the map that left.
    mapBackgroundCatalog->ReleaseUnused();
    discarded.erase(gone, discarded.end());
}

void ArenaMapManager2D::OnDisable() {
    slide->RestoreStationaryCampaignBackdrop();
    slide->ClearSlideFrameVisuals();
}

bool ArenaMapManager2D::ValidateTemplateConfiguration() {
    try {
        if (!library) library = MapLibrary::Load();
        if (!mapBackgroundCatalog) mapBackgroundCatalog = MapBackgroundCatalog2D::Load();
    } catch (const ContentError& error) {
        return Refuse("{}", error.what());
    }
    const std::optional<std::string> fault = library->FirstFault();
    return !fault || Refuse("{}", *fault);
}

void ArenaMapManager2D::SetCampaignBackgroundContext(int chapter, int level) {
    campaignBackgroundChapter = chapter;
    campaignBackgroundLevel = level;
}

void ArenaMapManager2D::SetCampaignLevelLayout(std::optional<Vec2> playerSpawn, int mechanicVariant) {
    campaignPlayerSpawn = playerSpawn;
    campaignMechanicVariant = mechanicVariant;
}

std::vector<std::string> ArenaMapManager2D::VersusOpeningBackdrops(int participantCount) {
    const int slot = MapRotation::FindEligibleVersusMapAtOrAfter(nextMapIndex, participantCount);
    return slot < 0 ? std::vector<std::string>()
                    : PicturesOfMap(*MapLibrary::Load(), *MapBackgroundCatalog2D::Load(), slot, 0, 0, true);
}

std::vector<std::string> ArenaMapManager2D::CampaignOpeningBackdrops(int mapIndex, int chapter, int level) {
    return PicturesOfMap(*MapLibrary::Load(), *MapBackgroundCatalog2D::Load(), mapIndex, chapter, level, false);
}

ShaderUses ArenaMapManager2D::VersusMapShaders(int participantCount) {
    const std::shared_ptr<const MapLibrary> library = MapLibrary::Load();
    ShaderUses uses;
    const int slot = MapRotation::FindEligibleVersusMapAtOrAfter(nextMapIndex, participantCount);
    if (slot < 0) return uses;
    uses.Add(ShadersOfMap(*library, slot, 0, 0));
    if (const int next = MapRotation::FindNextEligibleVersusMap(slot, participantCount); next >= 0)
        uses.Add(ShadersOfMap(*library, next, 0, 0));
    return uses;
}

ShaderUses ArenaMapManager2D::CampaignMapShaders(int mapIndex, int chapter, int level) {
    return ShadersOfMap(*MapLibrary::Load(), mapIndex, chapter, level);
}

bool ArenaMapManager2D::BuildCurrentMap(SpawnTargets spawnTargets, int participantCount) {
    const int slot = MapRotation::FindEligibleVersusMapAtOrAfter(nextMapIndex, participantCount);
    if (slot < 0) return Refuse("No versus map supports {} participants.", participantCount);
    return BuildMapByIndex(slot, spawnTargets, participantCount);
}

bool ArenaMapManager2D::DebugBuildMapByIndex(int mapIndex, int variantIndex, SpawnTargets spawnTargets,
                                             int participantCount) {
    std::optional<BuiltMap> map = TryCreateMap(mapIndex, spawnTargets, participantCount, LiveRootName, {});
    if (!map) return false;
    if (auto* variants = FirstIn<MapMechanicVariantController2D>(map->root); variants && variantIndex >= 0) {
        variants->DebugSelectVariant(variantIndex);
    }
    GoLive(std::move(*map));
    return true;
}

int ArenaMapManager2D::NextVersusMap(int participantCount) const {
    const int slot = MapRotation::FindNextEligibleVersusMap(current.index, participantCount);
    if (slot < 0) Refuse("No next versus map supports {} participants.", participantCount);
    return slot;
}

void ArenaMapManager2D::AdvanceToNextMap(int participantCount) {
    if (const int slot = ValidateTemplateConfiguration() ? NextVersusMap(participantCount) : -1; slot >= 0)
        nextMapIndex = slot;
}

const MapTemplate* ArenaMapManager2D::TemplateFor(int slot, int participantCount) const {
    const MapTemplate* chosen = &library->mapTemplates[slot];
    if (PlaysChapterOneMap(slot, campaignPresentationLevel)) {
        if (library->chapterOneMaps.size() != MapLibrary::ChapterOneMapCount) {
            Refuse("Chapter one map assets are missing.");
            return nullptr;
        }
        chosen = &library->chapterOneMaps[campaignPresentationLevel - 1];
    }
    if (chosen->facts.SupportsParticipantCount(participantCount)) return chosen;
    Refuse("Map '{}' requires {} participants, but {} were requested.", chosen->facts.mapName,
           chosen->facts.requiredParticipantCount, participantCount);
    return nullptr;
}

std::optional<BuiltMap> ArenaMapManager2D::TryCreateMap(int mapIndex, SpawnTargets spawnTargets, int participantCount,
                                                        const char* rootName, Vec2 rootPosition) {
    if (!ValidateTemplateConfiguration() || !ValidateSpawnTargets(spawnTargets)) return std::nullopt;
    const int slot = MapRotation::NormalizeSlot(mapIndex);
    const MapTemplate* source = TemplateFor(slot, participantCount);
    if (!source) return std::nullopt;
    mapBackgroundCatalog->ReleaseUnused();

    // Inactive until it is dressed, so that its pieces wake in their final places.
    SceneObject& root = SceneObject::CreateInactive(rootName, &Object());
    root.SetLocalPosition(rootPosition);
    if (!TryFill(root, *source, spawnTargets)) {
        root.Destroy();
        return std::nullopt;
    }
    root.SetActive(true);
    root.Add<MapStationaryPerimeter2D>().Initialize();
    for (auto* variants : root.GetAllInChildren<MapMechanicVariantController2D>(Search::IncludeInactive)) {
        if (campaignMechanicVariant >= 0) variants->DebugSelectVariant(campaignMechanicVariant);
    }
    PlaceCampaignSpawn(root, spawnTargets);

    BuiltMap map{root, slot, source->facts,
                 PicturesOf(*source, *mapBackgroundCatalog, campaignBackgroundChapter, campaignBackgroundLevel,
                            readsPieceArtWithMaps)};
    // A fight left with this map on the field lets go of them with the scene.
    SceneLoader::Get().ReleaseWithScene(map.pictures);
    map.facts.powerupSpawnArea = LayoutPowerupArea(map.facts.powerupSpawnArea);
    return map;
}

bool ArenaMapManager2D::TryFill(SceneObject& root, const MapTemplate& source, SpawnTargets spawnTargets) const {
    try {
        ArenaMapDefinition2D& map = source.Instantiate(
            root, mapBackgroundCatalog->CampaignBackdrop(campaignBackgroundChapter, campaignBackgroundLevel));
        Dress(map);
        if (!MapDestructionRules2D::Apply(map))
            return Refuse("The destructible interior rules of '{}' failed.", source.FileName());
        return map.ApplySpawnPoints(spawnTargets) || Refuse("The spawn points of '{}' failed.", source.FileName());
    } catch (const ContentError& error) {
        return Refuse("{}", error.what());
    }
}

void ArenaMapManager2D::Dress(ArenaMapDefinition2D& map) const {
    mapBackgroundCatalog->ApplyCampaignBackdrop(map.Object(), campaignBackgroundChapter, campaignBackgroundLevel);
    if (MobileArenaLayout2D::Active()) {
        mapBackgroundCatalog->ApplyTo(map.Object());
        MobileArenaLayout2D::Apply(map, slideDistance);
        mapBackgroundCatalog->FitPortraitCoverage(&map.Object(),
                                                  PhoneBackgroundCoverage2D::ViewSize(presentation->ArenaCamera()));
    } else if (PortraitArenaPreview2D::Active()) {
        FitPortraitChapterBackground(map.Object());
    }
}

void ArenaMapManager2D::PlaceCampaignSpawn(const SceneObject& root, SpawnTargets spawnTargets) const {
    const Vec2 origin = root.Position();
    if (campaignPlayerSpawn || (campaignPresentationLevel >= 1 && campaignPresentationLevel <= ChapterOneLevelCount)) {
        const Vec2 spawn = campaignPlayerSpawn.value_or(ChapterOnePlayerSpawn);
        spawnTargets[0]->SetPose(
            origin + (MobileArenaLayout2D::Active() ? MobileArenaLayout2D::MapPosition(spawn) : spawn), 0);
    }
    if (!PortraitArenaPreview2D::Active()) return;
    for (SceneObject* target : spawnTargets.first(ArenaMapDefinition2D::RequiredSpawnPointCount)) {
        target->SetPosition(origin + PortraitArenaPreview2D::MapPosition(target->Position() - origin));
    }
}

void ArenaMapManager2D::GoLive(BuiltMap map) {
    slide->RestoreStationaryCampaignBackdrop();
    if (ArenaShrink2D* shrink = World::FindFirst<ArenaShrink2D>()) shrink->ResetInstant();
    slide->ClearSlideFrameVisuals();
    Discard(current);
    Discard(pending);
    currentSlideProgress = 0;

    current = std::move(map);
    current.root->SetName(LiveRootName);
    current.root->SetLocalPosition({});
    current.facts.mapName = AppendMechanicName(current.facts.mapName, SetMapMechanicsActive(*current.root, true));
    nextMapIndex = current.index;
    // Its bridge shows in the slide that leaves it, which sends it as it begins. Sent with the scene's pictures, or
    // kept from the slide that brought it in when both maps' bridges are drawn alike, it stood unused all round.
    if (const Sprite* bridge = BridgeArtOf(current.root); bridge && bridge->texture->CanBeSentAgain())
        Renderer::Get().LetGoOfCopy(*bridge->texture);
    ApplyCurrentThemes();
    // What the scene may draw next has moved on by a map.
    SceneLoader::Get().RefreshScenePrograms();
}

int ArenaMapManager2D::DebugCurrentVariantIndex() const {
    auto* variants = FirstIn<MapMechanicVariantController2D>(current.root);
    return variants ? variants->ActiveVariantIndex() : -1;
}

void ArenaMapManager2D::BeginVersusRound(ArenaShrink2D* arenaShrink, int participantCount) {
    if (auto* closing = FirstIn<MapEliminationShrink2D>(current.root))
        closing->BeginRound(arenaShrink, participantCount);
}

void ArenaMapManager2D::EndVersusRound(int participantCount) {
    if (auto* closing = FirstIn<MapEliminationShrink2D>(current.root)) closing->EndRound();
    ReadNextMapAhead(participantCount);
}

bool ArenaMapManager2D::IsCurrentMapMechanicAnimating() const {
    const auto* closing = FirstIn<MapEliminationShrink2D>(current.root);
    return closing && closing->IsAnimating();
}

void ArenaMapManager2D::ReadNextMapAhead(int participantCount) {
    if (!ValidateTemplateConfiguration()) return;
    // From what the match holds: this runs on the round's last frame, which a read of the catalog would hold up.
    if (const int slot = MapRotation::FindNextEligibleVersusMap(current.index, participantCount); slot >= 0) {
        std::vector<std::string> pictures =
            PicturesOfMap(*library, *mapBackgroundCatalog, slot, 0, 0, readsPieceArtWithMaps);
        // Read ahead, and held by the read-ahead's job, then by `nextBackdrops` once it is done, until the next map
        // is built: a fight left before then lets go of them with the scene.
        SceneLoader::Get().ReleaseWithScene(pictures);
        backdropPrefetch->Start(std::move(pictures));
    }
}

void ArenaMapManager2D::TakeNextMapAhead() {
    for (SpritePtr& sprite : backdropPrefetch->Finish()) nextBackdrops.push_back(std::move(sprite));
}

bool ArenaMapManager2D::PrepareNextMapForSlide(SpawnTargets spawnTargets, int participantCount) {
    const int slot = NextVersusMap(participantCount);
    return slot >= 0 && PrepareMapForSlideByIndex(slot, spawnTargets, participantCount);
}

bool ArenaMapManager2D::PrepareMapForSlideByIndex(int mapIndex, SpawnTargets spawnTargets, int participantCount) {
    if (!PreloadMapForSlideByIndex(mapIndex, spawnTargets, participantCount)) return false;
    BeginPreparedMapSlide();
    return true;
}

bool ArenaMapManager2D::PreloadMapForSlideByIndex(int mapIndex, SpawnTargets spawnTargets, int participantCount) {
    TakeNextMapAhead();
    std::vector<SpritePtr> readAhead = std::exchange(nextBackdrops, {});
    std::optional<BuiltMap> map =
        TryCreateMap(mapIndex, spawnTargets, participantCount, NextRootName, {slideDistance, 0});
    if (!map) return false;
    if (!ConfigureCurrentTransitionBridge(*map)) {
        Discard(*map);
        return false;
    }
    slide->ClearSlideFrameVisuals();
    Discard(pending);
    pending = std::move(*map);
    SetMapMechanicsActive(*pending.root, false);
    slidePictures = std::move(readAhead);
    return true;
}

bool ArenaMapManager2D::ConfigureCurrentTransitionBridge(const BuiltMap& target) {
    try {
        return slide->ConfigureBridge(
            {current, target, mapBackgroundCatalog.get(), slideDistance, campaignBackgroundChapter > 0});
    } catch (const ContentError& error) {
        return Refuse("{}", error.what());
    }
}

void ArenaMapManager2D::BeginPreparedMapSlide() {
    if (!current.root || !pending.root) return;
    slide->Begin(current, pending);
    // Once the slide has let go of the live map's kept backdrop: the next map's backdrop first shows about a second
    // in, and reaches the card a share a frame well before. Sent while the winner was shown, it stood there whole
    // beside the live map's backdrop and the picture that kept it. The next map's bridge waits for the slide that
    // leaves it.
    const Sprite* nextBridge = BridgeArtOf(pending.root);
    for (const SpritePtr& sprite : std::exchange(slidePictures, {})) {
        if (sprite.get() != nextBridge) Renderer::Get().SendAhead(sprite->texture);
    }
}

void ArenaMapManager2D::SetSlideProgress(float progress) {
    currentSlideProgress = progress = Clamp01(progress);
    ArcadeDisplay2D::SetMapTransitionProgress(progress);
    BeginPreparedMapSlide();
    if (pending.root) {
        PlaceRoot(*pending.root, slideDistance * (1 - progress));
        presentation->ApplyArenaBackdropTheme(ArenaBackdropTheme2D::LerpForTransition(
            current.facts.backdropTheme, pending.facts.backdropTheme, progress));
    }
    if (current.root) {
        PlaceRoot(*current.root, -slideDistance * progress);
        slide->ShowProgress(*current.root, pending.root ? progress : 0);
    }
    if (progress >= 1 && pending.root) GiveBackSlidAwayBackdrop();
}

void ArenaMapManager2D::GiveBackSlidAwayBackdrop() {
    SpriteRenderer* backdrop = mapBackgroundCatalog ? mapBackgroundCatalog->FindBackdrop(current.root) : nullptr;
    if (!backdrop || !backdrop->sprite || slide->HoldsSharedBackdrop()) return;
    // Out of view for good. The next frames hold the next map's backdrop still and make the picture that keeps it,
    // beside this one's copy on the card, which stayed until the map went, a frame after the next was live. Given back
    // now, the card lets go of its copy as this frame is drawn, a frame before that picture is made.
    backdrop->SetEnabled(false);
    backdrop->sprite = nullptr;
    for (const std::string& address : current.pictures) Content::Get().ReleaseIfUnused<const Sprite>(address);
}

void ArenaMapManager2D::CompleteSlideMap(SpawnTargets spawnTargets) {
    if (!pending.root) return;
    SetSlideProgress(1);
    for (SceneObject* target : spawnTargets) {
        if (target) target->SetPosition(target->Position() + Vec2::Left * slideDistance);
    }
    GoLive(std::exchange(pending, {}));
}

void ArenaMapManager2D::CancelPreloadedMapForSlide() {
    slidePictures.clear();
    slide->RestoreStationaryCampaignBackdrop();
    slide->ClearSlideFrameVisuals();
    Discard(pending);
    SetSlideProgress(0);
    ApplyCurrentThemes();
}

SpriteRenderer* ArenaMapManager2D::OutgoingSlideFrameRenderer() const {
    return slide->outgoingSlideFrameRenderer;
}
SpriteRenderer* ArenaMapManager2D::IncomingSlideFrameRenderer() const {
    return slide->incomingSlideFrameRenderer;
}

void ArenaMapManager2D::RefreshPortraitBackgroundCoverage() {
    if (!MobileArenaLayout2D::Active() || !mapBackgroundCatalog) return;
    const Vec2 view = PhoneBackgroundCoverage2D::ViewSize(presentation->ArenaCamera());
    if (DistanceSquared(view, fittedPhoneBackgroundView) < 1e-6f) return;
    fittedPhoneBackgroundView = view;
    mapBackgroundCatalog->FitPortraitCoverage(current.root, view);
    mapBackgroundCatalog->FitPortraitCoverage(pending.root, view);
    if (pending.root && ConfigureCurrentTransitionBridge(pending) && currentSlideProgress > 0) {
        slide->ShowProgress(*current.root, currentSlideProgress);
    }
}

float ArenaMapManager2D::ArenaFrameIntroReveal() const {
    return presentation->IntroReveal();
}
void ArenaMapManager2D::SetArenaFrameIntroReveal(float reveal) {
    presentation->SetIntroReveal(reveal);
}
void ArenaMapManager2D::RefreshArenaBackdropFit(bool force) {
    presentation->RefreshArenaBackdropFit(force);
}

void ArenaMapManager2D::ApplyArenaVisualThemeImmediately(const ArenaFrameTheme2D& frameTheme,
                                                         const ArenaBackdropTheme2D& backdropTheme) {
    current.facts.frameTheme = frameTheme;
    current.facts.backdropTheme = backdropTheme;
    ApplyCurrentThemes();
}

void ArenaMapManager2D::ApplyCurrentThemes() {
    presentation->ApplyArenaFrameTheme(current.facts.frameTheme);
    presentation->ApplyArenaBackdropTheme(current.facts.backdropTheme);
}

} // namespace Wexmoral::TwoD
