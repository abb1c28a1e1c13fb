/*
 * Parses map files, the map index and the backgrounds catalogue, then uses each result, so that
 * bytes which parse but cannot be used are found too.
 */
#include "arena/maps/map_background_catalog.h"
#include "arena/maps/map_file.h"
#include "arena/maps/map_template.h"
#include "engine/scene/scene_object.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {

void BuildMap(Engine& engine, Bytes bytes) {
    Refusing([&] {
        const TwoD::MapTemplate map(TwoD::MapFile("fuzz.json", std::string(Text(bytes))));
        // The parent stays inactive until the whole map is under it, and only then runs a frame.
        SceneObject& parent = SceneObject::CreateInactive("FuzzedMap");
        try {
            map.Instantiate(parent);
            parent.SetActive(true);
            engine.Frame(1.0 / 60);
        } catch (...) {
            // The engine outlives this input, so a half-built map must not stay in its scene.
            // Rethrowing lets Refusing sort a ContentError from the rest.
            parent.DestroyImmediately();
            throw;
        }
        parent.DestroyImmediately();
    });
}

void LoadMapIndex(Engine&, Bytes bytes) {
    Refusing([&] {
        const auto library = TwoD::MapLibrary::Parse(TwoD::MapFile("index.json", std::string(Text(bytes))));
        library->FirstFault();
        for (const auto* maps : {&library->mapTemplates, &library->chapterOneMaps}) {
            for (const TwoD::MapTemplate& map : *maps) map.Backdrops();
        }
    });
}

void LoadBackgrounds(Engine&, Bytes bytes) {
    Refusing([&] {
        const auto catalog = TwoD::MapBackgroundCatalog2D::Parse(TwoD::MapFile("fuzz.json", std::string(Text(bytes))));
        for (int chapter = 1; chapter <= 4; ++chapter) {
            for (int level = 1; level <= 12; ++level) catalog->CampaignBackdrop(chapter, level);
        }
    });
}

} // namespace Wexmoral::Fuzz
