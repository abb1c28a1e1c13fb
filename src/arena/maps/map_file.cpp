/*
 * Parses a JSON document once and lends its fields to callers, putting the file's name in front of
 * faults found while parsing it or reading its fields.
 */
#include "arena/maps/map_file.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_parse.h"
#include "engine/content/content.h"

namespace Wexmoral::TwoD {

MapFile::MapFile(const std::string& contentPath) : MapFile(contentPath, Content::Get().Read(contentPath)) {}

MapFile::MapFile(std::string fileName, const std::string& text) : name(std::move(fileName)) {
    try {
        document = std::make_shared<nlohmann::json>(ParseJson(text));
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(name + ": " + error.what());
    }
}

// Whatever std::exception the callback itself throws also leaves as a ContentError.
void MapFile::Read(const std::function<void(FieldReader&)>& read) const {
    try {
        FieldReader fields(*document, "");
        read(fields);
    } catch (const std::exception& error) {
        throw ContentError(name + ": " + error.what());
    }
}

} // namespace Wexmoral::TwoD
