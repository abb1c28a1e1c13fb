/*
 * Makes the renderers and materials that map pieces are drawn with. Short names become content
 * addresses and shader names, materials come from the content cache, and the `Add` functions put
 * renderers on an object or on a new child of it.
 */
#include "arena/mechanics/piece_art.h"

#include <fmt/core.h>

#include "engine/content/content.h"

namespace Wexmoral::TwoD::PieceArt {

namespace {

/// As in map_shapes.glsl.
constexpr float FieldMargin = 0.2f;

SpritePtr Load(std::string_view name) {
    return Sprite::Load(SpriteAddress(name));
}

} // namespace

std::string SpriteAddress(std::string_view name) {
    return fmt::format("art/mechanics/{}", name);
}

std::string ShaderName(std::string_view name) {
    return fmt::format("Wexmoral/TwoD/{}", name);
}

MaterialPtr SharedMaterial(std::string_view name) {
    const std::string shader = ShaderName(name);
    // Pieces with the same shader get the same material, so a property set on it would show on
    // them all.
    return Content::Get().Cached<Material>(shader, [&] { return Material::Create(shader); });
}

MaterialPtr BlockMaterial(Pattern pattern) {
    const int index = static_cast<int>(pattern);
    return Content::Get().Cached<Material>(fmt::format("MapBlock_{}", index), [index] {
        // Cloned, so that setting the pattern leaves the shared block material as it was. The key
        // carries the pattern's index: `Mirror` is cached as "MapBlock_3".
        MaterialPtr material = SharedMaterial(BlockShader)->Clone();
        material->SetFloat("_Pattern", static_cast<float>(index));
        return material;
    });
}

SpriteRenderer& AddBlock(SceneObject& object, Vec2 size, Color color, MaterialPtr material, int order) {
    auto& renderer = object.Add<SpriteRenderer>(Load(BlockSprite), order, std::move(material));
    // The size goes into slicing and not into the object's scale, which would stretch its children
    // too.
    renderer.slicedSize = size;
    renderer.color = color;
    return renderer;
}

SpriteRenderer& AddSprite(SceneObject& parent, std::string name, std::string_view sprite, Color color, int order,
                          Vec2 position, float scale) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.SetLocalPosition(position);
    object.SetLocalScale(scale);
    auto& renderer = object.Add<SpriteRenderer>(Load(sprite), order);
    renderer.color = color;
    return renderer;
}

SpriteRenderer& AddRoundField(SceneObject& parent, float radius, Color color, std::string_view shaderName) {
    // The margin is added on both sides: a radius of 2.4 gives a square of 5.2.
    const Vec2 size = Vec2::Splat(2 * (radius + FieldMargin));
    return AddBlock(parent.CreateChild("Field"), size, color, SharedMaterial(shaderName), FieldOrder);
}

std::vector<float> SpreadAlong(float length, float spacing) {
    // At least one stretch, so a length far below the spacing still gets a centre, at 0. A length
    // of 5 with a spacing of 1.6 gives 3 stretches, centred near -1.67, 0 and 1.67.
    const int count = std::max(1, RoundToInt(length / spacing));
    std::vector<float> centers;
    for (int i = 0; i < count; ++i) centers.push_back(length * ((i + 0.5f) / count - 0.5f));
    return centers;
}

} // namespace Wexmoral::TwoD::PieceArt
