/*
 * Sizes a backdrop past the edges of the camera's view and crops its artwork to that size, with
 * Fit tying the size, the material and the crop together.
 */
#include "arena/mobile/phone_background_coverage.h"

#include "arena/mechanics/map_geometry_size.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "engine/render/camera.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Vec2 SmallestSurface{MobileArenaLayout2D::ArenaSize.x + 2, MobileArenaLayout2D::MapVisualHeight};

} // namespace

Vec2 PhoneBackgroundCoverage2D::ViewSize(const Camera* camera) {
    return camera ? camera->View().Size() : SmallestSurface;
}

Vec2 PhoneBackgroundCoverage2D::SurfaceSize(Vec2 view) {
    // A 10 by 20 view gives 12.4 by 22.8, before SmallestSurface sets the lower bound.
    return Max(SmallestSurface, view * Overscan + Vec2::Splat(2 * CameraMotionPadding));
}

Vec4 PhoneBackgroundCoverage2D::CoverUv(const Sprite& sprite, Vec2 rectangle, bool reverse) {
    const Vec2 stretch = rectangle / sprite.Size();
    // Dividing by the larger stretch leaves one axis at 1 and shortens the other. A 4 by 2 sprite
    // on a 2 by 2 rectangle gets scale (0.5, 1) and offset (0.25, 0), the middle half of its
    // width.
    const Vec2 scale = stretch / std::max(stretch.x, stretch.y) * Vec2{reverse ? -1.0f : 1.0f, 1};
    const Vec2 offset = (Vec2::One - scale) / 2;
    return {scale.x, scale.y, offset.x, offset.y};
}

void PhoneBackgroundCoverage2D::Fit(SpriteRenderer* renderer, const MaterialPtr& material, Vec2 view) {
    if (!renderer || !renderer->sprite || !material) return;
    renderer->Object().GetOrAdd<PhoneBackgroundCoverage2D>();
    MapGeometrySize2D::SetWorldSize(*renderer, SurfaceSize(view));
    renderer->material = material;
    // The shader's defaults are no feather and white tints.
    renderer->properties.Clear();
    renderer->properties.SetVector("_ArtworkUV", CoverUv(*renderer->sprite, SurfaceSize(view), false));
}

} // namespace Wexmoral::TwoD
