/*
 * Draws one sprite as a single mesh, choosing between a hollow band, a nine-slice, a trimmed part
 * and the whole rectangle, in that order of preference. Geometry is built in local units, and the
 * flip is folded into the transform. Trimming applies only when the shader states its reach and
 * the texture has a transparent surround.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"

namespace Wexmoral {

SpriteRenderer::SpriteRenderer(SpritePtr picture, int order, MaterialPtr surface) : sprite(std::move(picture)) {
    sortingOrder = order;
    material = std::move(surface);
}

Vec2 SpriteRenderer::LocalSize() const {
    return slicedSize.value_or(sprite ? sprite->Size() : Vec2{});
}

Rect SpriteRenderer::LocalBounds() const {
    return sprite ? Flip().Bounds(sprite->BoundsAt(LocalSize())) : Rect{};
}

Affine SpriteRenderer::Flip() const {
    // Mirrors about the local origin, which is the pivot: bounds from -1 to 3 become -3 to 1.
    return {flipX ? Vec2::Left : Vec2::Right, flipY ? Vec2::Down : Vec2::Up};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0) return;
    Mesh& mesh = list.Scratch();
    const Affine transform = Object().LocalToWorld() * Flip();
    if (hollowEdges) {
        const Rect whole = sprite->BoundsAt(LocalSize());
        const Vec2 scale{transform.xAxis.Length(), transform.yAxis.Length()};
        // World widths become local ones: 0.5 at scale 2 is 0.25. Lengths of the axes ignore the
        // flip's sign.
        const Vec2 edges = *hollowEdges / scale, margin = hollowMargin / scale;
        const Rect hole = Rect::FromCorners(whole.Min() + edges, whole.Max() - edges);
        const Rect outside = Rect::FromCorners(whole.Min() + margin, whole.Max() - margin);
        if (hole.IsEmpty() || outside.IsEmpty()) {
            mesh.AddRect(whole, color);
        } else {
            mesh.AddBand(whole, outside, hole, color);
        }
    } else if (slicedSize) {
        // The border is in pixels, so 20 at 100 pixels per unit becomes 0.2 units.
        mesh.AddSliced(sprite->BoundsAt(*slicedSize), color, *sprite, sprite->border * (1 / sprite->pixelsPerUnit));
    } else if (const std::optional<Rect> part = DrawnPart(list, transform)) {
        mesh.AddPartOfRect(sprite->Bounds(), *part, color);
    } else {
        mesh.AddRect(sprite->Bounds(), color);
    }
    Submit(list, mesh, transform, sprite->texture.get());
}

namespace {

/// How far round a pixel the material's shader reads now, its growth with a property included.
std::optional<float> ReachOf(const Material& material, const PropertyBlock& overrides) {
    const Shader& shader = *material.shader;
    if (!shader.reach || !shader.reachGrowsWith) return shader.reach;
    // A negative amount never shrinks the reach. With reach 0.1, growth 2 and amount 0.05, the
    // result is 0.2.
    const float amount = material.ValueOf(*shader.reachGrowsWith, &overrides).vector.x;
    return *shader.reach + (amount > 0 ? amount * shader.reachGrowth : 0);
}

} // namespace

std::optional<Rect> SpriteRenderer::DrawnPart(const DrawList& list, const Affine& transform) const {
    const std::optional<float> reach = material ? ReachOf(*material, properties) : std::nullopt;
    const std::optional<Vec2> unitsPerPixel = list.UnitsPerPixel();
    const Texture& picture = *sprite->texture;
    // Editing a texture resets this to the whole picture, which turns trimming off.
    const PixelRect shown = picture.ShownBounds();
    if (!reach || !unitsPerPixel || shown == PixelRect{0, 0, picture.Width(), picture.Height()}) return std::nullopt;
    // An empty part means nothing shows, whereas nullopt tells Draw to use the whole sprite.
    if (shown.width == 0) return Rect{};

    // Round the pixels that show, as far as the shader reads and its reads' filtering takes in at the size drawn.
    const Vec2 scale{transform.xAxis.Length(), transform.yAxis.Length()};
    // Written as a negation so that NaN is turned away along with zero.
    if (!(scale.x > 0 && scale.y > 0)) return std::nullopt;
    const float texelsPerUnit = sprite->pixelsPerUnit;
    // The coarsest pixel and the smallest scale give the largest ratio, so the margin errs on the
    // wide side.
    const float texelsPerPixel =
        texelsPerUnit * std::max(unitsPerPixel->x, unitsPerPixel->y) / std::min(scale.x, scale.y);
    const float filterReach = picture.FilterReach(texelsPerPixel);
    if (!std::isfinite(filterReach)) return std::nullopt;
    // For a mipmapped picture with even sides of at least 4, one texel per pixel gives a filter
    // reach of 3.5 texels, or 0.035 units at 100 texels per unit. A shader reach of 0.1 at scale 2
    // adds 0.05.
    const Vec2 margin = Vec2{*reach / scale.x, *reach / scale.y} + Vec2::Splat(filterReach / texelsPerUnit);
    const Rect whole = sprite->Bounds();
    const Rect shownPart{whole.x + shown.x / texelsPerUnit, whole.y + shown.y / texelsPerUnit,
                         shown.width / texelsPerUnit, shown.height / texelsPerUnit};
    const Rect part = shownPart.Expanded(margin).Intersection(whole);
    return part == whole ? std::nullopt : std::optional(part);
}

} // namespace Wexmoral
