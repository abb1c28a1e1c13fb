#include "arena/maps/map_template.h"
#include "engine/platform/system.h"
#include "engine/scene/scene_object.h"
#include "fuzz/readers.h"

namespace Wexmoral::Fuzz {
namespace {

EngineOptions MapEngineOptions() {
    return {.contentFolder = System::ExecutableFolder() + "content"};
}

} // namespace

MapReader::MapReader() : engine(MapEngineOptions()) {}

void MapReader::operator()(Bytes bytes) {
    Refusing([&] {
        const TwoD::MapTemplate map(TwoD::MapFile("fuzz.json", std::string(Text(bytes))));
        SceneObject& parent = SceneObject::CreateInactive("FuzzedMap");
        try {
            map.Instantiate(parent);
            parent.SetActive(true);
            engine.Frame(1.0 / 60);
        } catch (...) {
            parent.DestroyImmediately();
            throw;
        }
        parent.DestroyImmediately();
    });
    engine.Frame(1.0 / 60);
}

void ReadMap(Bytes bytes) {
    static MapReader read;
    read(bytes);
}

} // namespace Wexmoral::Fuzz
