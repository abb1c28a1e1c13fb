#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace Wexmoral {
class SceneObject;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class MapFile;

/// The maps' backdrops with their portrait twins, the phone's bridge art and the chapters' backdrops.
/// It holds their names: the pictures are large, and are in memory only while a map shows them.
class MapBackgroundCatalog2D {
public:
    struct Variant {
        std::string landscape, portrait;
    };

    struct TransitionArtwork {
        std::string outgoing, incoming, artwork;
        bool allowReverse = false;
    };

    struct FoundArtwork {
        SpritePtr artwork;
        bool reverse = false;
    };

    /// From maps/backgrounds.json. Throws ContentError.
    static std::shared_ptr<const MapBackgroundCatalog2D> Load();
    /// From such a file's text. Throws ContentError.
    static std::shared_ptr<const MapBackgroundCatalog2D> Parse(const MapFile& file);
    static SpritePtr LoadBackdrop(const std::string& name);
    /// The content addresses of those backdrops and, for phones, of their portrait twins.
    std::vector<std::string> AddressesOf(const std::vector<std::string>& names, bool withPortraits) const;

    std::vector<Variant> variants;
    std::vector<TransitionArtwork> transitionArtworks;
    std::array<std::string, 4> chapterBackdrops;
    /// Of the phone's backdrops and their bridges.
    static constexpr std::string_view PortraitShaderName = "Wexmoral/TwoD/PortraitBackdrop";
    MaterialPtr portraitTransitionMaterial;

    SpritePtr PortraitFor(const Sprite& landscape) const;
    std::optional<FoundArtwork> TryGetTransitionArtwork(const Sprite& outgoing, const Sprite& incoming) const;
    bool IsPortraitTransition(const Sprite& sprite) const;

    SpriteRenderer* FindBackdrop(const SceneObject* mapRoot) const;
    /// The chapter's backdrop that a campaign level shows in place of its map's own, if any.
    const std::string* CampaignBackdrop(int chapter, int level) const;
    bool ApplyCampaignBackdrop(const SceneObject& mapRoot, int chapter, int level) const;
    /// Switches the map's pictures to their portrait twins, and counts them.
    int ApplyTo(const SceneObject& mapRoot) const;
    void FitPortraitCoverage(const SceneObject* mapRoot, Vec2 viewSize) const;

    /// Frees the pictures that no map shows any more.
    void ReleaseUnused() const;

private:
    const Variant* VariantOf(const std::string& name) const;
};

} // namespace Wexmoral::TwoD
