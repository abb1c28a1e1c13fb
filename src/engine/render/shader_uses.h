#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shader.h"

namespace Wexmoral {

/// The shaders that something may draw with, and for each the ways of its specialised properties' being 0 that can
/// come up there: the programs to compile ahead of it, and to keep. Naming a shader again adds its ways.
class ShaderUses {
public:
    /// Way `zeros` of a shader is the program whose specialised properties in the bits of `zeros` are the constant 0;
    /// a set of ways has bit `zeros` for each.
    static constexpr unsigned EveryWay = (1u << (1u << Shader::MostSpecialised)) - 1;
    /// As `Samples` gives them: any number above one.
    static constexpr unsigned EveryNumberOfSamples = ~0u << 2;

    /// What a specialised property is, wherever the shader is drawn with here.
    struct Fixed {
        PropertyId property;
        bool zero;
    };

    /// Every way of every shader of the content, in any number of samples.
    static ShaderUses Every();

    /// Every way of it.
    ShaderUses& Add(std::string_view shader) { return AddWays(shader, EveryWay); }
    /// The ways in which each of those properties is as given, and the others either. A property that the shader
    /// does not specialise is either, as its programs do not tell the two apart.
    ShaderUses& Add(std::string_view shader, std::initializer_list<Fixed> fixed);
    ShaderUses& Add(const ShaderUses& more);
    ShaderUses& AddWays(std::string_view shader, unsigned ways);
    /// Drawn in that many samples, which the renderer's own resolve of them draws with too.
    ShaderUses& AddSamples(int samples);

    /// Its ways here; none when it is not named.
    unsigned Ways(std::string_view shader) const;
    bool Names(std::string_view shader) const { return Ways(shader) != 0; }
    std::vector<std::string> Shaders() const;
    /// The numbers of samples drawn in, where more than one: bit n for n.
    unsigned Samples() const { return samples; }
    /// Its ways and numbers of samples here that are not in `other`.
    ShaderUses Beyond(const ShaderUses& other) const;
    bool Empty() const { return ways.empty(); }
    bool operator==(const ShaderUses&) const = default;

private:
    std::map<std::string, unsigned, std::less<>> ways;
    unsigned samples = 0;
};

} // namespace Wexmoral
