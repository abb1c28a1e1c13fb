/*
 * Turns a map's JSON file into scene objects, in two passes over the same file. Constructing a
 * `MapTemplate` reads the facts and collects the pictures and shaders that the map will need, but
 * builds nothing; `Instantiate` reads the file again and builds the map under a parent. Readers
 * mark the fields they are asked for and `RefuseUnknown` rejects the rest, so it has to follow the
 * last read of an object. `MapLibrary` makes templates of the maps that an index lists and keeps
 * them in the content cache, and `FirstFault` checks them against the slots of `MapRotation`.
 */
#include "arena/maps/map_template.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "arena/maps/map_ambient_motion.h"
#include "arena/maps/map_background_catalog.h"
#include "arena/maps/map_rotation.h"
#include "arena/mechanics/map_transition_bridge.h"
#include "arena/mechanics/piece_factory.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

/// Over the flat ground, and under the touch zones' hints.
constexpr int BackdropOrder = -90;
// Lies between the backdrop at -90 and the transition bridge at -6, so a bridge is drawn over
// decorations.
constexpr int DecorationOrder = -10;
/// Half-way to the next map.
constexpr Vec2 BridgePosition{15, 0};

std::vector<FieldReader> OptionalList(FieldReader& fields, std::string_view key) {
    return fields.Has(key) ? fields.Objects(key) : std::vector<FieldReader>{};
}

ArenaFrameTheme2D ReadFrameTheme(FieldReader fields) {
    const ArenaFrameTheme2D theme{fields.Tint("color"), fields.Tint("core"), fields.Tint("flow"), fields.Tint("hot"),
                                  fields.InRange("styleBlend", 0, 1, 0)};
    fields.RefuseUnknown();
    return theme;
}

// Takes the reader by reference, so that what is read here counts as known when the caller closes
// the whole map.
ArenaMapFacts ReadFacts(FieldReader& fields) {
    ArenaMapFacts facts{.mapName = fields.Text("name"),
                        .preserveAuthoredGeometry = fields.Flag("preserveAuthoredGeometry", false),
                        .requiredParticipantCount = fields.Integer("requiredParticipantCount", 0, 4, 0)};
    if (fields.Has("powerupSpawnArea")) {
        FieldReader area = fields.Object("powerupSpawnArea");
        // The centre falls back to the origin, while the size has no default: an area of 4 by 2
        // without a centre spans -2..2 and -1..1.
        facts.powerupSpawnArea = Rect::FromCenter(area.Point("center", Vec2::Zero), area.Size("size"));
        area.RefuseUnknown();
    }
    if (fields.Has("frame")) facts.frameTheme = ReadFrameTheme(fields.Object("frame"));
    // Without a `ground`, the centre colour of the default theme is used. Either way one colour
    // goes into both of the theme's colours, so the ground is flat.
    const Color ground = fields.Tint("ground", facts.backdropTheme.CenterColor());
    facts.backdropTheme = {ground, ground};
    return facts;
}

// Position and rotation are relative to `parent`. The reader is left open, since callers read more
// fields from it; closing it is up to them.
SceneObject& AddPlaced(FieldReader& fields, std::string name, SceneObject& parent) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.SetLocalPosition(fields.Point("position"));
    object.SetLocalRotation(fields.Number("rotation", 0));
    return object;
}

void AddSpawns(FieldReader& fields, ArenaMapDefinition2D& map) {
    SceneObject& parent = map.Object().CreateChild("SpawnPoints");
    std::vector<FieldReader> spawns = fields.Objects("spawns");
    // Stops at the shorter of the two lists, so a wrong number of spawns cannot run past
    // `map.spawnPoints`; `FaultOf` is where the count is judged.
    for (std::size_t i = 0; i < std::min(spawns.size(), map.spawnPoints.size()); ++i) {
        map.spawnPoints[i] = AddPlaced(spawns[i], fmt::format("Spawn_{}", i + 1), parent);
        spawns[i].RefuseUnknown();
    }
}

void AddPieces(FieldReader& fields, std::string_view key, SceneObject& parent, PieceBudget& budget) {
    // `BuildPiece` gets the raw JSON, so nothing of the piece is read through this reader, and a
    // `RefuseUnknown` on it here would reject the piece's fields.
    for (const FieldReader& piece : OptionalList(fields, key)) BuildPiece(piece.Json(), parent, budget, piece.Path());
}

void AddBackdrop(FieldReader fields, SceneObject& map, const std::string* instead) {
    SceneObject& object = map.CreateChild("Backdrop").CreateChild("ChapterBackground");
    // Read even when `instead` replaces it, or `RefuseUnknown` below would reject the map's own
    // `sprite` as unknown. Only the picture that is shown gets loaded.
    const std::string own = fields.Text("sprite");
    object.Add<SpriteRenderer>(MapBackgroundCatalog2D::LoadBackdrop(instead ? *instead : own), BackdropOrder).color =
        fields.Tint("tint", Color::White);
    fields.RefuseUnknown();
}

void AddBridge(FieldReader fields, SceneObject& map) {
    SceneObject& object = map.CreateChild("TransitionBridge");
    object.SetLocalPosition(BridgePosition);
    SpriteRenderer& renderer = object.Add<SpriteRenderer>(nullptr, TransitionFallback::SortingOrder);
    // The two kinds of bridge read different fields: a picture takes `tint`, a gradient takes
    // `left` and `right`. A file that mixes them, such as `sprite` with `left`, fails at
    // `RefuseUnknown`.
    if (fields.Has("sprite")) {
        renderer.sprite = MapBackgroundCatalog2D::LoadBackdrop(fields.Text("sprite"));
        renderer.material = std::make_shared<Material>(Shader::Default());
        renderer.material->SetColor("_Color", fields.Tint("tint", Color::White));
    } else {
        renderer.sprite = TransitionFallback::Picture();
        // Cloned because `Surface` hands out one cached material, and colours set on that would
        // carry over to the next map's bridge.
        renderer.material = TransitionFallback::Surface()->Clone();
        renderer.material->SetColor("_LeftColor", fields.Tint("left"));
        renderer.material->SetColor("_RightColor", fields.Tint("right"));
    }
    fields.RefuseUnknown();
    object.Add<MapTransitionBridge2D>().FitAuthoredSize(MapRotation::TransitionBridgeSize);
}

// Rates, amounts and offsets that are left out are 0, so a motion names only the effects that it
// uses.
MapAmbientMotion2D::Channel ReadMotion(FieldReader fields, SceneObject& target) {
    const MapAmbientMotion2D::Channel channel{
        .target = target,
        .travelOffset = fields.Point("travelOffset", Vec2::Zero),
        .travelCyclesPerSecond = fields.Number("travelCyclesPerSecond", 0),
        .rotationDegreesPerSecond = fields.Number("rotationDegreesPerSecond", 0),
        .rotationSpeedVariation = fields.Number("rotationSpeedVariation", 0),
        .rotationVariationCyclesPerSecond = fields.Number("rotationVariationCyclesPerSecond", 0),
        .rotationOscillationDegrees = fields.Number("rotationOscillationDegrees", 0),
        .rotationOscillationCyclesPerSecond = fields.Number("rotationOscillationCyclesPerSecond", 0),
        .scalePulseAmount = fields.Number("scalePulseAmount", 0),
        .alphaPulseAmount = fields.Number("alphaPulseAmount", 0),
        .pulseCyclesPerSecond = fields.Number("pulseCyclesPerSecond", 0),
        .phaseOffset = fields.Number("phaseOffset", 0)};
    fields.RefuseUnknown();
    return channel;
}

void AddDecorations(FieldReader& fields, SceneObject& parent, PieceBudget& budget) {
    for (FieldReader& decoration : OptionalList(fields, "decorations")) {
        SceneObject& object = AddPlaced(decoration, decoration.Text("name", "Decoration"), parent);
        SpriteRenderer& renderer = object.Add<SpriteRenderer>(Sprite::Load(decoration.Text("sprite")), DecorationOrder);
        renderer.slicedSize = decoration.Size("size", renderer.sprite->Size());
        renderer.color = decoration.Tint("color", Color::White);
        if (decoration.Has("motion")) {
            // One motion component on the parent serves all the decorations. The first decoration
            // with a `motion` creates it, and without one it is not added here.
            parent.GetOrAdd<MapAmbientMotion2D>().channels.push_back(ReadMotion(decoration.Object("motion"), object));
        }
        decoration.RefuseUnknown();
        budget.Charge(object, decoration);
    }
}

// Has to cover what `Instantiate` builds: a new kind of content there needs its shaders added
// here, and its pictures in `AddPicturesOf`.
void AddShadersOf(FieldReader& fields, ShaderUses& uses) {
    AddShadersOfPieces(fields.Json(), uses);
    if (fields.Has("geometry")) {
        // The destruction rules turn what they keep of it into cover.
        AddShadersOfPiece(nlohmann::json{{"type", "cover"}}, uses);
        for (const FieldReader& piece : OptionalList(fields, "geometry")) AddShadersOfPiece(piece.Json(), uses);
    }
    if (fields.Has("bridge") && !fields.Object("bridge").Has("sprite")) uses.Add(TransitionFallback::ShaderName);
}

void AddPicturesOf(FieldReader& fields, std::vector<std::string>& addresses) {
    AddPicturesOfPieces(fields.Json(), addresses);
    if (fields.Has("geometry")) {
        AddPicturesOfPiece(nlohmann::json{{"type", "cover"}}, addresses);
        for (const FieldReader& piece : OptionalList(fields, "geometry")) AddPicturesOfPiece(piece.Json(), addresses);
    }
}

std::vector<MapTemplate> ReadTemplates(FieldReader& index, std::string_view key) {
    std::vector<MapTemplate> templates;
    for (FieldReader& entry : index.Objects(key)) {
        const std::string file = entry.Text("file");
        // A name, not a path: the index lists the maps beside it, and nothing elsewhere.
        if (!IsPortableFileName(file)) throw ContentError("'" + file + "' names no map beside the index.");
        // Constructing the template reads its map file at once, so one map with faulty facts makes
        // the whole index fail.
        templates.emplace_back(MapFile("maps/" + file));
    }
    return templates;
}

// Reports the first mismatch and stops. The spawn count comes first and its message names the
// file, since the map's own name has not been checked by then.
std::optional<std::string> FaultOf(const MapTemplate& map, int slot) {
    using namespace MapRotation;
    if (map.spawnCount != ArenaMapDefinition2D::RequiredSpawnPointCount) {
        return fmt::format("Map '{}' must define exactly 4 valid spawn points.", map.FileName());
    }
    if (map.facts.mapName != ExpectedMapNames[slot]) {
        return fmt::format("Map slot {} must hold '{}', but holds '{}'.", slot, ExpectedMapNames[slot],
                           map.facts.mapName);
    }
    if (map.facts.requiredParticipantCount != RequiredParticipantsOf(slot)) {
        return fmt::format("Map '{}' must require {} participants, but requires {}.", map.facts.mapName,
                           RequiredParticipantsOf(slot), map.facts.requiredParticipantCount);
    }
    return std::nullopt;
}

} // namespace

MapTemplate::MapTemplate(MapFile source) : file(std::move(source)) {
    file.Read([this](FieldReader& fields) {
        facts = ReadFacts(fields);
        spawnCount = fields.Objects("spawns").size();
        hasGradientBridge = fields.Has("bridge") && !fields.Object("bridge").Has("sprite");
        const auto art = [&](const char* key) {
            return fields.Has(key) && fields.Object(key).Has("sprite") ? fields.Object(key).Text("sprite") : "";
        };
        ownBackdrop = art("backdrop");
        bridgeArt = art("bridge");
        for (FieldReader& decoration : OptionalList(fields, "decorations")) {
            std::string address = decoration.Text("sprite");
            if (std::ranges::find(decorationArt, address) == decorationArt.end())
                decorationArt.push_back(std::move(address));
        }
        AddShadersOf(fields, shaders);
        AddPicturesOf(fields, pieceArt);
    });
}

std::vector<std::string> MapTemplate::Backdrops(const std::string* backdropInstead) const {
    std::vector<std::string> shown;
    // A replacement stands in for a backdrop and never adds one, just as `Instantiate` skips
    // `AddBackdrop` for a map without its own. Given a replacement, a map with just bridge art
    // still lists that art alone.
    if (!ownBackdrop.empty()) shown.push_back(backdropInstead ? *backdropInstead : ownBackdrop);
    if (!bridgeArt.empty()) shown.push_back(bridgeArt);
    return shown;
}

ArenaMapDefinition2D& MapTemplate::Instantiate(SceneObject& parent, const std::string* backdropInstead) const {
    SceneObject& object = parent.CreateChild(facts.mapName);
    ArenaMapDefinition2D& map = object.Add<ArenaMapDefinition2D>(facts);
    file.Read([&](FieldReader& fields) {
        ReadFacts(fields); // so that they count as known
        AddSpawns(fields, map);
        if (fields.Has("backdrop")) AddBackdrop(fields.Object("backdrop"), object, backdropInstead);
        if (fields.Has("bridge")) AddBridge(fields.Object("bridge"), object);
        // One budget runs through decorations, geometry and pieces, so they draw on it together
        // and not each on its own.
        PieceBudget budget;
        AddDecorations(fields, object.CreateChild("Decorations"), budget);
        AddPieces(fields, "geometry", object.CreateChild("Geometry"), budget);
        AddPieces(fields, "pieces", object.CreateChild("Pieces"), budget);
        // A new top-level key must be read before this, or a map that has it is refused. The
        // constructor makes no such check, so an unknown key first shows up here.
        fields.RefuseUnknown();
    });
    return map;
}

std::shared_ptr<const MapLibrary> MapLibrary::Read() {
    return Parse(MapFile("maps/index.json"));
}

std::shared_ptr<const MapLibrary> MapLibrary::Parse(const MapFile& index) {
    const auto library = std::make_shared<MapLibrary>();
    index.Read([&](FieldReader& fields) {
        library->mapTemplates = ReadTemplates(fields, "maps");
        library->chapterOneMaps = ReadTemplates(fields, "chapterOneMaps");
    });
    return library;
}

// Has to use the same key and reader as `ReadAhead`, or a library read ahead would not be the one
// found here.
std::shared_ptr<const MapLibrary> MapLibrary::Load() {
    return Content::Get().Cached<const MapLibrary>(CacheKey, Read);
}

void MapLibrary::ReadAhead() {
    Content::Get().CacheAhead<const MapLibrary>(CacheKey, Read);
}

std::optional<std::string> MapLibrary::FirstFault() const {
    using namespace MapRotation;
    // Comes before the lookups below, which index `mapTemplates` by slot without a check of their
    // own.
    if (mapTemplates.size() != MapCount) {
        return fmt::format("Exactly {} map references are required, but {} were found.", MapCount, mapTemplates.size());
    }
    for (int slot = 0; slot < MapCount; ++slot) {
        if (auto fault = FaultOf(mapTemplates[slot], slot)) return fault;
    }
    if (!mapTemplates[TransitionFallbackTemplateMapIndex].hasGradientBridge ||
        !Shader::Find(TransitionFallback::ShaderName)) {
        return fmt::format(
            "Map slot {} must expose a bridge drawn with the {} shader and a valid sprite for runtime fallback "
            "transitions.",
            TransitionFallbackTemplateMapIndex, TransitionFallback::ShaderName);
    }
    return std::nullopt;
}

SpritePtr TransitionFallback::Picture() {
    return Sprite::Load("art/arena/Blank");
}

MaterialPtr TransitionFallback::Surface() {
    return Content::Get().Cached<Material>(ShaderName, [] { return Material::Create(ShaderName); });
}

} // namespace Wexmoral::TwoD
