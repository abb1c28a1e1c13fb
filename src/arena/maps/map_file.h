#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/field_reader.h"

namespace Wexmoral::TwoD {

/// A JSON file of the maps folder. Every fault is a ContentError that names the file and the field.
class MapFile {
public:
    explicit MapFile(const std::string& contentPath);
    MapFile(std::string fileName, const std::string& text);

    const std::string& Name() const { return name; }
    void Read(const std::function<void(FieldReader&)>& read) const;

private:
    std::string name;
    std::shared_ptr<const nlohmann::json> document;
};

} // namespace Wexmoral::TwoD
