#pragma once

#include <array>

#include "engine/render/camera.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/shader_uses.h"

namespace Wexmoral::Gl {

class Device;

/// Halves the bright part of the picture several times, then blends the sizes back up into one wide glow.
class Bloom {
public:
    /// A full-screen pass whose shader has the glow's texture adds the glow itself, as strongly as the intensity says
    /// (assets/shaders/include/glow.glsl).
    static constexpr PropertyId GlowTexture = "_Glow";
    static constexpr PropertyId GlowIntensity = "_GlowIntensity";
    static constexpr std::string_view ExtractShader = "Engine/BloomExtract", ShrinkShader = "Engine/BloomShrink",
                                      SpreadShader = "Engine/BloomSpread", CombineShader = "Engine/BloomCombine";

    /// What a glow draws with: its own last pass only where no pass adds the glow itself.
    static ShaderUses Shaders(bool addedByAPass);

    void Apply(Device& device, const BloomSettings& settings, const RenderTarget& source, const Surface& target);
    /// The glow alone, for a pass that adds it itself: good until the next call. A `lastSpread` (of blend `mix`)
    /// spreads the last level in place of the bloom's own, with `lastValues` besides the bloom's.
    const RenderTarget& Spread(Device& device, const BloomSettings& settings, const RenderTarget& source,
                               const Material* lastSpread = nullptr, const PropertyBlock& lastValues = {});
    /// Gives the levels back; the next glow makes them again.
    void Release();
    std::size_t Bytes() const;

private:
    std::array<RenderTarget, 7> levels;
    MaterialPtr extract, shrink, spread, combine;
};

} // namespace Wexmoral::Gl
