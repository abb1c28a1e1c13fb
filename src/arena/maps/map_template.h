#pragma once

#include "arena/maps/arena_map_definition.h"
#include "arena/maps/map_file.h"
#include "engine/render/material.h"
#include "engine/render/shader_uses.h"
#include "engine/render/sprite.h"

namespace Wexmoral::TwoD {

/// A map as docs/maps.md describes it. Faults are ContentErrors: those of its facts when it is read, those of its
/// pieces when it is built.
class MapTemplate {
public:
    explicit MapTemplate(MapFile source);

    /// Builds it under an inactive parent, with another backdrop in place of its own if one is named, so that a
    /// picture that would be replaced at once is never decoded.
    ArenaMapDefinition2D& Instantiate(SceneObject& parent, const std::string* backdropInstead = nullptr) const;

    const std::string& FileName() const { return file.Name(); }

    ArenaMapFacts facts;
    std::size_t spawnCount = 0;
    bool hasGradientBridge = false;
    /// The backdrop pictures that it shows, with `backdropInstead` as for `Instantiate`: its own and its bridge's.
    std::vector<std::string> Backdrops(const std::string* backdropInstead = nullptr) const;
    /// What it draws with beyond plain sprites: its pieces' art, in each of their variants, its geometry's as cover,
    /// and its gradient bridge.
    ShaderUses shaders;
    /// The addresses of its decorations' pictures, each once.
    const std::vector<std::string>& DecorationArt() const { return decorationArt; }
    /// The addresses of the pictures that its pieces show, its geometry's as cover too, in each of their variants,
    /// each once.
    const std::vector<std::string>& PieceArt() const { return pieceArt; }

private:
    MapFile file;
    /// Empty for none.
    std::string ownBackdrop, bridgeArt;
    std::vector<std::string> decorationArt, pieceArt;
};

/// All the maps.
class MapLibrary {
public:
    static constexpr std::size_t ChapterOneMapCount = 8;

    /// From maps/index.json, read once. Throws ContentError.
    static std::shared_ptr<const MapLibrary> Load();
    /// Starts reading it on another thread, so that the first `Load` need not hold up a frame.
    static void ReadAhead();

    /// Of an index's text, whose maps are read from the content. Throws ContentError.
    static std::shared_ptr<const MapLibrary> Parse(const MapFile& index);

    /// What is wrong with the table, if anything.
    std::optional<std::string> FirstFault() const;

    std::vector<MapTemplate> mapTemplates;   ///< by slot
    std::vector<MapTemplate> chapterOneMaps; ///< in place of Open Field, by level

private:
    static constexpr std::string_view CacheKey = "maps";
    static std::shared_ptr<const MapLibrary> Read();
};

/// The gradient that joins two maps for which no art does.
namespace TransitionFallback {

constexpr std::string_view ShaderName = "Wexmoral/TwoD/MapTransitionGradient";
constexpr int SortingOrder = -6;

SpritePtr Picture();
MaterialPtr Surface();

} // namespace TransitionFallback
} // namespace Wexmoral::TwoD
