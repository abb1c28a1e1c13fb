/*
 * Answers which picture a map's backdrop or bridge should show, and swaps it in. Parse fills lists
 * of names from JSON; the lookups match a sprite's name against them, and a picture is loaded only
 * once its name has been chosen. VariantOf accepts either name of a pair, so callers that need one
 * direction compare the side themselves. FindBackdrop locates the renderer that the campaign
 * backdrop and the phone coverage are applied to.
 */
#include "arena/maps/map_background_catalog.h"

#include "arena/maps/map_file.h"
#include "arena/mechanics/map_geometry_size.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mobile/phone_background_coverage.h"
#include "engine/content/content.h"

namespace Wexmoral::TwoD {
namespace {

constexpr const char* BackdropFolder = "art/backdrops/";
constexpr Vec2 ChapterBackdropSize{32, 18};
/// After this level, chapter three keeps each map's own backdrop.
constexpr int LastChapterThreeBackdropLevel = 6;

bool IsBridge(const SpriteRenderer& renderer) {
    return renderer.Object().Get<MapTransitionBridge2D>();
}

} // namespace

std::shared_ptr<const MapBackgroundCatalog2D> MapBackgroundCatalog2D::Load() {
    return Parse(MapFile("maps/backgrounds.json"));
}

// Returns only once the whole file has been read: a fault in a field leaves through MapFile::Read
// as a ContentError, so nobody gets a half-filled catalog.
std::shared_ptr<const MapBackgroundCatalog2D> MapBackgroundCatalog2D::Parse(const MapFile& source) {
    const auto catalog = std::make_shared<MapBackgroundCatalog2D>();
    catalog->portraitTransitionMaterial = Material::Create(PortraitShaderName);
    source.Read([&](FieldReader& file) {
        for (FieldReader& entry : file.Objects("variants"))
            catalog->variants.push_back({entry.Text("landscape"), entry.Text("portrait")});
        for (FieldReader& entry : file.Objects("transitionArtworks")) {
            catalog->transitionArtworks.push_back({entry.Text("outgoing"), entry.Text("incoming"),
                                                   entry.Text("artwork"), entry.Flag("allowReverse", false)});
        }
        // The order matters: CampaignBackdrop takes chapter n from index n - 1.
        catalog->chapterBackdrops = {file.Text("chapterOneBackdrop"), file.Text("chapterTwoBackdrop"),
                                     file.Text("chapterThreeBackdrop"), file.Text("chapterFourBackdrop")};
        file.RefuseUnknown();
    });
    return catalog;
}

SpritePtr MapBackgroundCatalog2D::LoadBackdrop(const std::string& name) {
    return Sprite::Load(BackdropFolder + name);
}

std::vector<std::string> MapBackgroundCatalog2D::AddressesOf(const std::vector<std::string>& names,
                                                             bool withPortraits) const {
    std::vector<std::string> addresses;
    for (const std::string& name : names) {
        addresses.push_back(BackdropFolder + name);
        const Variant* variant = withPortraits ? VariantOf(name) : nullptr;
        // A name that is itself a portrait adds only its own address. For a pair of landscape A
        // and portrait B, asking for A gives A and B, asking for B gives B.
        if (variant && variant->landscape == name) addresses.push_back(BackdropFolder + variant->portrait);
    }
    return addresses;
}

const MapBackgroundCatalog2D::Variant* MapBackgroundCatalog2D::VariantOf(const std::string& name) const {
    const auto variant =
        std::ranges::find_if(variants, [&](const Variant& it) { return it.landscape == name || it.portrait == name; });
    return variant == variants.end() ? nullptr : &*variant;
}

// Works one way only. A sprite that already bears a portrait name gets null, which is how ApplyTo
// passes over it.
SpritePtr MapBackgroundCatalog2D::PortraitFor(const Sprite& landscape) const {
    const Variant* variant = VariantOf(landscape.name);
    return variant && variant->landscape == landscape.name ? LoadBackdrop(variant->portrait) : nullptr;
}

std::optional<MapBackgroundCatalog2D::FoundArtwork> MapBackgroundCatalog2D::TryGetTransitionArtwork(
    const Sprite& outgoing, const Sprite& incoming) const {
    // The transition list is compared by portrait names, so a landscape sprite is translated
    // first; one without a variant goes by its own name.
    const auto portraitName = [this](const Sprite& sprite) {
        const Variant* variant = VariantOf(sprite.name);
        return variant ? variant->portrait : sprite.name;
    };
    const std::string from = portraitName(outgoing), to = portraitName(incoming);
    for (const TransitionArtwork& entry : transitionArtworks) {
        const bool forward = entry.outgoing == from && entry.incoming == to;
        // The first entry that fits wins. If only A to B is listed, with allowReverse, asking for
        // B to A gives the same artwork with reverse set.
        if (forward || (entry.allowReverse && entry.outgoing == to && entry.incoming == from)) {
            return FoundArtwork{LoadBackdrop(entry.artwork), !forward};
        }
    }
    return std::nullopt;
}

bool MapBackgroundCatalog2D::IsPortraitTransition(const Sprite& sprite) const {
    const Variant* variant = VariantOf(sprite.name);
    return variant && variant->portrait == sprite.name && variant->landscape.starts_with("MapTransition_");
}

SpriteRenderer* MapBackgroundCatalog2D::FindBackdrop(const SceneObject* mapRoot) const {
    if (!mapRoot) return nullptr;
    // The coverage component marks the backdrop whatever picture it shows; names are searched only
    // when there is none.
    if (const auto* coverage = mapRoot->GetInChildren<PhoneBackgroundCoverage2D>(Search::IncludeInactive)) {
        return coverage->Object().Get<SpriteRenderer>();
    }
    for (SpriteRenderer* renderer : mapRoot->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        const Variant* variant = renderer->sprite && !IsBridge(*renderer) ? VariantOf(renderer->sprite->name) : nullptr;
        if (variant && variant->landscape.starts_with("MapBackground_")) return renderer;
    }
    return nullptr;
}

const std::string* MapBackgroundCatalog2D::CampaignBackdrop(int chapter, int level) const {
    // Level 0, chapter 5 and chapter 3 at level 7 all give null; chapter 3 at level 6 gives
    // chapterBackdrops[2].
    const bool hasOne = level > 0 && chapter >= 1 && chapter <= std::ssize(chapterBackdrops) &&
                        (chapter != 3 || level <= LastChapterThreeBackdropLevel);
    return hasOne ? &chapterBackdrops[chapter - 1] : nullptr;
}

bool MapBackgroundCatalog2D::ApplyCampaignBackdrop(const SceneObject& mapRoot, int chapter, int level) const {
    const std::string* chapterBackdrop = CampaignBackdrop(chapter, level);
    SpriteRenderer* backdrop = chapterBackdrop ? FindBackdrop(&mapRoot) : nullptr;
    if (!backdrop) return false;
    backdrop->sprite = LoadBackdrop(*chapterBackdrop);
    // A tint or material properties set for the old picture would otherwise carry over to the
    // chapter's.
    backdrop->color = Color::White;
    backdrop->properties.Clear();
    MapGeometrySize2D::SetWorldSize(*backdrop, ChapterBackdropSize);
    return true;
}

int MapBackgroundCatalog2D::ApplyTo(const SceneObject& mapRoot) const {
    int count = 0;
    for (SpriteRenderer* renderer : mapRoot.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        const SpritePtr portrait = renderer->sprite ? PortraitFor(*renderer->sprite) : nullptr;
        if (!portrait) continue;
        // Measured before the swap, while the old picture still gives the size. The portrait keeps
        // this world height and takes its width from its own shape: at a height of 18, a 9 by 16
        // picture becomes 10.125 by 18. Bridges change their picture and are counted, but are not
        // resized here.
        const float height = renderer->LocalSize().y * std::abs(renderer->Object().WorldScale().y);
        renderer->sprite = portrait;
        if (!IsBridge(*renderer))
            MapGeometrySize2D::SetWorldSize(*renderer, portrait->Size() * (height / portrait->Size().y));
        ++count;
    }
    return count;
}

void MapBackgroundCatalog2D::FitPortraitCoverage(const SceneObject* mapRoot, Vec2 viewSize) const {
    PhoneBackgroundCoverage2D::Fit(FindBackdrop(mapRoot), portraitTransitionMaterial, viewSize);
}

void MapBackgroundCatalog2D::ReleaseUnused() const {
    const auto release = [](const std::string& name) {
        Content::Get().ReleaseIfUnused<const Sprite>(BackdropFolder + name);
    };
    for (const Variant& variant : variants) {
        release(variant.landscape);
        release(variant.portrait);
    }
    for (const TransitionArtwork& entry : transitionArtworks) release(entry.artwork);
}

} // namespace Wexmoral::TwoD
