#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace Wexmoral {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr bool operator==(const Vec4&) const = default;
};

/// The name of a shader property, hashed where it is written.
struct PropertyId {
    constexpr explicit PropertyId(std::string_view name) {
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    consteval PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

    constexpr auto operator<=>(const PropertyId&) const = default;

    std::uint64_t hash = 14695981039346656037u;
};

constexpr PropertyId MainTextureId = "_MainTex";

/// Values for a shader's properties. What is not set reads as zero, or as no texture.
class PropertyBlock {
public:
    struct Value {
        Vec4 vector;
        std::vector<Vec4> array;
        TexturePtr texture;

        bool operator==(const Value&) const = default;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetVector(PropertyId id, Vec4 value) { Edit(id).vector = value; }
    void SetVectors(PropertyId id, std::span<const Vec4> values) {
        Edit(id).array.assign(values.begin(), values.end());
    }
    void SetTexture(PropertyId id, TexturePtr value) { Edit(id).texture = std::move(value); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    TexturePtr GetTexture(PropertyId id) const;

    const Value* Find(PropertyId id) const;
    bool IsEmpty() const { return entries.empty(); }
    void Clear() { entries.clear(); }

    bool operator==(const PropertyBlock&) const = default;

    /// Only the values of the properties that `keep` takes.
    template <class Keep>
    PropertyBlock Where(Keep keep) const {
        PropertyBlock kept;
        std::ranges::copy_if(entries, std::back_inserter(kept.entries),
                             [&](const auto& entry) { return keep(entry.first); });
        return kept;
    }

private:
    Value& Edit(PropertyId id);

    std::vector<std::pair<PropertyId, Value>> entries; ///< by id, so that equal blocks compare equal
};

} // namespace Wexmoral
