/*
 * Makes a glow by drawing the bright part of a picture down a chain of halved levels and blending
 * it back up. Spread runs the chain and returns its first level, which Apply then combines with
 * the source into the target. Levels and materials stay from call to call, so a new Spread
 * overwrites the last glow.
 */
#include "engine/render/gl/bloom.h"

#include "engine/render/gl/device.h"

namespace Wexmoral::Gl {
namespace {

/// Stopping at a size instead of a count gives the glow the same reach at every resolution.
constexpr int SmallestLevelPixels = 12;

} // namespace

ShaderUses Bloom::Shaders(bool addedByAPass) {
    ShaderUses uses;
    uses.Add(ExtractShader).Add(ShrinkShader).Add(SpreadShader);
    if (!addedByAPass) uses.Add(CombineShader);
    return uses;
}

void Bloom::Apply(Device& device, const BloomSettings& settings, const RenderTarget& source, const Surface& target) {
    // This must come first, as it also creates the combine material used below.
    const RenderTarget& glow = Spread(device, settings, source);
    PropertyBlock values;
    values.SetFloat(GlowIntensity, settings.intensity);
    device.DrawPass(*combine, values, source, target, &glow);
}

const RenderTarget& Bloom::Spread(Device& device, const BloomSettings& settings, const RenderTarget& source,
                                  const Material* lastSpread, const PropertyBlock& lastValues) {
    if (!extract) {
        extract = Material::Create(ExtractShader);
        shrink = Material::Create(ShrinkShader);
        spread = Material::Create(SpreadShader);
        combine = Material::Create(CombineShader);
    }
    PropertyBlock values;
    values.SetFloat("_Threshold", settings.threshold);
    values.SetFloat("_Clamp", settings.clamp);
    // Below a half, nearly all of the glow would stay hidden under the thing that glows.
    const float scatter = Lerp(0.5f, 0.95f, settings.scatter);
    values.SetFloat(MixShare, scatter);

    std::size_t count = 0;
    // Each level drawn is the source of the next. From 1920 by 1080 the levels run from 960 by 540
    // to 30 by 16, six in all, as 15 by 8 falls below the smallest side.
    for (const RenderTarget* larger = &source; count < levels.size(); larger = &levels[count++]) {
        const int width = std::max(1, larger->AsSurface().width / 2);
        const int height = std::max(1, larger->AsSurface().height / 2);
        // A last spread of another's needs a level to spread, however small the picture.
        const bool lastSpreadWaits = lastSpread && count == 1;
        if (count > 0 && std::min(width, height) < SmallestLevelPixels && !lastSpreadWaits) break;
        levels[count].Resize(width, height, Format::Float);
        device.DrawPass(count == 0 ? *extract : *shrink, values, *larger, levels[count].AsSurface());
    }
    // With six levels this spreads 5 into 4 and so on to 1 into 0; a single level is already the
    // glow.
    while (--count > 0) {
        if (count > 1 || !lastSpread) {
            device.DrawPass(*spread, values, levels[count], levels[count - 1].AsSurface());
            continue;
        }
        PropertyBlock both = lastValues;
        // Set after the copy, so the bloom's share replaces one in the caller's values.
        both.SetFloat(MixShare, scatter);
        device.DrawPass(*lastSpread, both, levels[1], levels[0].AsSurface());
    }
    return levels[0];
}

void Bloom::Release() {
    for (RenderTarget& level : levels) level.Release();
}

std::size_t Bloom::Bytes() const {
    std::size_t bytes = 0;
    for (const RenderTarget& level : levels) bytes += level.Bytes();
    return bytes;
}

} // namespace Wexmoral::Gl
