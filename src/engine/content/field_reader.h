#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace Wexmoral {

/// Reads the fields of one object of a content file: a map's piece, a sprite's facts. Every fault is a
/// std::invalid_argument that names the field.
/// A field without a fallback is required.
class FieldReader {
public:
    /// `objectPath` is how messages name the object. The JSON must outlive the reader.
    FieldReader(const nlohmann::json& json, std::string objectPath);

    bool Has(std::string_view key) const;

    std::string Text(std::string_view key, std::optional<std::string> fallback = {});
    bool Flag(std::string_view key, std::optional<bool> fallback = {});
    float Number(std::string_view key, std::optional<float> fallback = {});
    float Positive(std::string_view key, std::optional<float> fallback = {});
    float InRange(std::string_view key, float min, float max, std::optional<float> fallback = {});
    int Integer(std::string_view key, int min, int max, std::optional<int> fallback = {});
    /// [x, y]
    Vec2 Point(std::string_view key, std::optional<Vec2> fallback = {});
    /// A list of `count` numbers, each from `min` to `max`.
    std::vector<float> NumbersInRange(std::string_view key, std::size_t count, float min, float max);
    /// [width, height], both above 0.
    Vec2 Size(std::string_view key, std::optional<Vec2> fallback = {});
    /// [r, g, b] or [r, g, b, a].
    Color Tint(std::string_view key, std::optional<Color> fallback = {});
    FieldReader Object(std::string_view key);
    std::vector<FieldReader> Objects(std::string_view key);

    /// Refuses the first field that nothing has read, which is as a rule a misspelt one.
    void RefuseUnknown() const;
    [[noreturn]] void Refuse(std::string_view key, std::string_view complaint) const;
    /// For a fault of the object as a whole rather than of one of its fields.
    [[noreturn]] void RefuseWhole(std::string_view complaint) const;

    const nlohmann::json& Json() const { return *object; }
    const std::string& Path() const { return path; }

private:
    /// Null for a missing field that is not required.
    const nlohmann::json* Find(std::string_view key, bool required);
    std::string PathOf(std::string_view key) const;

    const nlohmann::json* object;
    std::string path;
    std::set<std::string, std::less<>> read;
};

} // namespace Wexmoral
