/*
 * Keeps sets of shader programs as bit masks, one mask for each shader name, and a further mask
 * for numbers of samples. Adding is a union and `Beyond` a difference, and changes to a shader's
 * mask go through `AddWays`.
 */
#include "engine/render/shader_uses.h"

#include <limits>

namespace Wexmoral {

ShaderUses ShaderUses::Every() {
    ShaderUses every;
    for (const std::string& name : Shader::Names()) every.Add(name);
    every.samples = EveryNumberOfSamples;
    return every;
}

// Each fixed property narrows the set to the ways that agree with it. If the second specialised
// property is 0, ways 2 and 3 match, mask 12; if the first is also fixed as not 0, mask 5, only
// way 2 is left, mask 4. A shader that is not found gets every way.
ShaderUses& ShaderUses::Add(std::string_view shader, std::initializer_list<Fixed> fixed) {
    unsigned kept = EveryWay;
    if (const ShaderPtr found = Shader::Find(shader)) {
        for (const Fixed& property : fixed) {
            const auto at = std::ranges::find(found->specialised, property.property);
            if (at == found->specialised.end()) continue;
            const unsigned bit = 1u << (at - found->specialised.begin());
            unsigned matching = 0;
            for (unsigned zeros = 0; zeros < (1u << Shader::MostSpecialised); ++zeros) {
                if (((zeros & bit) != 0) == property.zero) matching |= 1u << zeros;
            }
            kept &= matching;
        }
    }
    return AddWays(shader, kept);
}

ShaderUses& ShaderUses::Add(const ShaderUses& more) {
    for (const auto& [shader, its] : more.ways) AddWays(shader, its);
    samples |= more.samples;
    return *this;
}

ShaderUses& ShaderUses::AddWays(std::string_view shader, unsigned its) {
    // An empty set adds no entry, so a shader in the map has at least one way. `Empty` and the
    // comparison rely on that.
    if (its == 0) return *this;
    const auto known = ways.find(shader);
    if (known == ways.end()) {
        ways.emplace(shader, its);
    } else {
        known->second |= its;
    }
    return *this;
}

ShaderUses& ShaderUses::AddSamples(int drawnIn) {
    // The upper bound keeps the shift below the width of the mask, past which it is undefined. 4
    // samples set bit 4, value 16.
    if (drawnIn > 1 && drawnIn < std::numeric_limits<unsigned>::digits) samples |= 1u << drawnIn;
    return *this;
}

unsigned ShaderUses::Ways(std::string_view shader) const {
    const auto known = ways.find(shader);
    return known == ways.end() ? 0 : known->second;
}

std::vector<std::string> ShaderUses::Shaders() const {
    std::vector<std::string> names;
    for (const auto& entry : ways) names.push_back(entry.first);
    return names;
}

ShaderUses ShaderUses::Beyond(const ShaderUses& other) const {
    ShaderUses left;
    // Ways 15 less ways 12 leave 3; a shader wholly covered by `other` drops out.
    for (const auto& [shader, its] : ways) left.AddWays(shader, its & ~other.Ways(shader));
    left.samples = samples & ~other.samples;
    return left;
}

} // namespace Wexmoral
