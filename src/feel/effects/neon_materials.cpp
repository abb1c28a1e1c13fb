/*
 * Each function here names a cache key, a shader and, for some, a sprite or an intensity; Shared
 * builds the material from these when the content cache has none under that key.
 */
#include "feel/effects/neon_materials.h"

#include "engine/content/content.h"
#include "engine/render/sprite.h"

namespace Wexmoral::TwoD::NeonMaterials {
namespace {

constexpr std::string_view SparkSprite = "art/effects/Spark";
/// Enough to lift a plain colour over the bloom's threshold.
constexpr float PlainIntensity = 1.5f;

MaterialPtr Shared(std::string_view key, std::string_view shaderName, std::string_view spriteAddress = {},
                   float intensity = 1) {
    // The key alone finds the material: a second use of a key with another shader, sprite or
    // intensity would get the one built first, so every look needs its own key.
    return Content::Get().Cached<Material>(key, [&] {
        const MaterialPtr material = Material::Create(shaderName);
        // Without an address the main texture stays as Material::Create left it.
        if (!spriteAddress.empty()) material->SetTexture(MainTextureId, Sprite::Load(spriteAddress)->texture);
        material->SetFloat("_Intensity", intensity);
        return material;
    });
}

} // namespace

MaterialPtr Player() {
    return Shared("NeonPlayer", PlayerShaderName);
}
MaterialPtr Vfx() {
    return Shared("NeonVfx", NeonShaderName);
}
MaterialPtr Trail() {
    return Shared("NeonTrail", NeonShaderName);
}
MaterialPtr Particle() {
    return Shared("NeonParticle", NeonShaderName, SparkSprite);
}
MaterialPtr Frame() {
    return Shared("NeonFrame", FrameShaderName);
}
MaterialPtr Plain() {
    return Shared("NeonPlain", NeonShaderName, {}, PlainIntensity);
}
MaterialPtr PlainSpark() {
    return Shared("NeonPlainSpark", NeonShaderName, SparkSprite, PlainIntensity);
}

} // namespace Wexmoral::TwoD::NeonMaterials
