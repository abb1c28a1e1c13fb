/*
 * Keeps a block's entries sorted by id and unique, so that reads and writes both find their place
 * by binary search.
 */
#include "engine/render/property_block.h"

namespace Wexmoral {
namespace {

// With hashes 2 and 5, asking for 3 gives the entry of 5.
auto LowerBound(auto& entries, PropertyId id) {
    return std::partition_point(entries.begin(), entries.end(), [id](const auto& entry) { return entry.first < id; });
}

} // namespace

const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const auto entry = LowerBound(entries, id);
    return entry != entries.end() && entry->first == id ? &entry->second : nullptr;
}

// Inserts where the search stopped, which keeps the order; the reference holds only until the next
// insertion or `Clear`.
PropertyBlock::Value& PropertyBlock::Edit(PropertyId id) {
    auto entry = LowerBound(entries, id);
    if (entry == entries.end() || entry->first != id) entry = entries.emplace(entry, id, Value{});
    return entry->second;
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->vector : Vec4{};
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 vector = GetVector(id);
    return {vector.x, vector.y, vector.z, vector.w};
}

TexturePtr PropertyBlock::GetTexture(PropertyId id) const {
    const Value* value = Find(id);
    return value ? value->texture : nullptr;
}

} // namespace Wexmoral
