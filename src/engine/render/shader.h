#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/property_block.h"

namespace Wexmoral {

enum class Blend { Alpha, Additive, Premultiplied, Opaque, Mix };

/// How much of a `mix` shader's colour goes into what the target holds, 0..1.
inline constexpr PropertyId MixShare = "_Mix";

struct Shader;
using ShaderPtr = std::shared_ptr<const Shader>;

/// A fragment shader in the form that docs/shaders.md describes. Its properties are known without a graphics context.
struct Shader {
    enum class Type { Float, Int, Vec2, Vec3, Vec4, Texture };

    struct Property {
        std::string name;
        PropertyId id;
        Type type;
        int arraySize; ///< 0 when it is no array
    };

    /// The shader of the content folder that declares this name, or nothing. Throws ContentError if it is faulty.
    static ShaderPtr Find(std::string_view name);
    /// Every name that Find knows.
    static std::vector<std::string> Names();
    /// Texture times colour times "_Color". It is built in, so that errors can be shown when the content is missing.
    static ShaderPtr Default();
    /// Throws ContentError.
    static ShaderPtr Parse(std::string_view source);

    bool HasProperty(PropertyId id) const;
    /// Up to four numbers, as written.
    using Numbers = std::array<double, 4>;
    /// What the shader's source names at its top level, such as `const float GlowReach = 0.38;` or `const vec2 Inset =
    /// vec2(0.69, 0.39);`, for the code that draws with it to share rather than restate. A single number fills every
    /// component. Throws ContentError when it names none so.
    Numbers Constant(std::string_view name) const;

    std::string name;
    Blend blend = Blend::Alpha;
    /// Whether it may leave a pixel that it covers as it was.
    bool discards = false;
    /// Whether it reads the clocks, and so may draw the same mesh differently from frame to frame.
    bool animated = false;
    /// Whether its colour is a product or a mix of its textures, its vertex colour and its vec4 properties, and so
    /// never above 1 where none of them is.
    bool bounded = false;
    /// Float properties that often are 0. The shader is compiled apart for each way of their being 0 or not, with the
    /// ones that are 0 as constants, so that the compiler drops what they switch off: the software rasteriser runs
    /// both ways of a branch for every pixel, whatever the uniforms say. At most `MostSpecialised`.
    std::vector<PropertyId> specialised;
    static constexpr std::size_t MostSpecialised = 2;
    /// When set, it draws nothing where its main texture is clear for this far round, in world units, so that a sprite
    /// need not cover the rest of its picture.
    std::optional<float> reach;
    /// A reach may grow with a float property: by `reachGrowth` for each unit of `reachGrowsWith`'s value.
    float reachGrowth = 0;
    std::optional<PropertyId> reachGrowsWith;
    std::string body; ///< with its includes expanded and its defaults removed
    std::vector<Property> properties;
    PropertyBlock defaults;
    std::map<std::string, Numbers, std::less<>> constants;
};

} // namespace Wexmoral
