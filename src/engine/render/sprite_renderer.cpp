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
    return {flipX ? Vec2::Left : Vec2::Right, flipY ? Vec2::Down : Vec2::Up};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0) return;
    Mesh& mesh = list.Scratch();
    const Affine transform = Object().LocalToWorld() * Flip();
    if (hollowEdges) {
        const Rect whole = sprite->BoundsAt(LocalSize());
        const Vec2 edges = *hollowEdges / Vec2{transform.xAxis.Length(), transform.yAxis.Length()};
        const Rect hole = Rect::FromCorners(whole.Min() + edges, whole.Max() - edges);
        hole.IsEmpty() ? mesh.AddRect(whole, color) : mesh.AddRectAround(whole, hole, color);
    } else if (slicedSize) {
        mesh.AddSliced(sprite->BoundsAt(*slicedSize), color, *sprite, sprite->border * (1 / sprite->pixelsPerUnit));
    } else {
        mesh.AddRect(sprite->Bounds(), color);
    }
    Submit(list, mesh, transform, sprite->texture.get());
}

} // namespace Wexmoral
