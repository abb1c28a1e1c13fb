/*
 * Shows a strip of art between two maps by rewriting one sprite renderer. The renderer's first
 * look is recorded once, and each appearance starts from that record or replaces it on the
 * renderer until the record is put back. Choosing an appearance ends hidden, so
 * `SetTransitionProgress` has to be called afterwards, and again as the slide moves on, to show
 * the strip and set its opacity.
 */
#include "arena/mechanics/map_transition_bridge.h"

#include "arena/mechanics/map_geometry_size.h"
#include "arena/mobile/phone_background_coverage.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MinimumFeather = 0.001f;

/// A sprite that nothing can be fitted by.
bool IsDegenerate(const Sprite& sprite) {
    // Sprite sizes are divisors when the bridge is scaled to fit, so a size near zero has to be
    // turned away first.
    return sprite.Size().x <= 0.0001f || sprite.Size().y <= 0.0001f;
}

} // namespace

void MapTransitionBridge2D::OnCreate() {
    // Another method may have recorded the look already; recording again here could take a
    // fallback for the authored one.
    if (!authored) CaptureAuthoredAppearance();
    Hide();
}

void MapTransitionBridge2D::CaptureAuthoredAppearance() {
    const SpriteRenderer& renderer = TargetRenderer();
    authored = {renderer.sprite, renderer.material, Object().LocalScale(), renderer.slicedSize};
}

void MapTransitionBridge2D::FitAuthoredSize(Vec2 worldSize, bool useSize) {
    SpriteRenderer& renderer = TargetRenderer();
    if (!renderer.sprite || IsDegenerate(*renderer.sprite)) return;

    // Remembered so that a later fallback is sized the same way, by slicing or by scale.
    sizedLayout = useSize;
    if (useSize) {
        MapGeometrySize2D::SetWorldSize(renderer, worldSize);
    } else {
        // The parent's scale is divided out: for a width of 6, a sprite 2 wide and a parent scaled
        // by 1.5, the local scale is 2.
        const Vec2 parentScale = Object().Parent() ? Abs(Object().Parent()->WorldScale()) : Vec2::One;
        Object().SetLocalScale(worldSize / (renderer.sprite->Size() * parentScale));
    }
    // Records the fitted size, or the next `UseAuthoredAppearance` would undo it.
    CaptureAuthoredAppearance();
}

bool MapTransitionBridge2D::UseAuthoredAppearance() {
    if (!authored) CaptureAuthoredAppearance();
    // Cleared before the checks, so that even a refusal brings back the ordinary fade.
    phoneArtworkAppearance = false;
    if (!authored->sprite || !authored->material) return false;

    SpriteRenderer& renderer = TargetRenderer();
    renderer.sprite = authored->sprite;
    renderer.material = authored->material;
    renderer.slicedSize = authored->slicedSize;
    renderer.properties.Clear();
    Object().SetLocalScale(authored->localScale);
    Hide();
    return true;
}

bool MapTransitionBridge2D::UseFallbackAppearance(SpritePtr sprite, MaterialPtr material, Vec2 size, Color left,
                                                  Color right) {
    if (!authored) CaptureAuthoredAppearance();
    phoneArtworkAppearance = false;
    if (!sprite || !material || IsDegenerate(*sprite)) return false;

    SpriteRenderer& renderer = TargetRenderer();
    renderer.sprite = std::move(sprite);
    renderer.material = std::move(material);
    if (sizedLayout) {
        MapGeometrySize2D::SetWorldSize(renderer, size);
    } else {
        renderer.slicedSize.reset();
        // Read through the renderer, because `sprite` has been moved from.
        Object().SetLocalScale(size / renderer.sprite->Size());
    }
    renderer.properties.Clear();
    renderer.properties.SetColor("_LeftColor", left.WithAlpha(1));
    renderer.properties.SetColor("_RightColor", right.WithAlpha(1));
    Hide();
    return true;
}

bool MapTransitionBridge2D::UsePhoneArtworkAppearance(MaterialPtr material, const SpriteRenderer* outgoing,
                                                      const SpriteRenderer* incoming, SpritePtr artwork, bool reverse,
                                                      bool cover, Vec2 viewportSize) {
    if (!material || !material->HasProperty("_EdgeFeather") || !outgoing || !incoming) return false;
    if (!UseAuthoredAppearance()) return false;

    SpriteRenderer& renderer = TargetRenderer();
    if (artwork) renderer.sprite = std::move(artwork);
    if (viewportSize.y > 0) {
        const float height = PhoneBackgroundCoverage2D::SurfaceSize(viewportSize).y;
        MapGeometrySize2D::SetWorldSize(renderer, {renderer.WorldBounds().width, height});
    }

    // Measured after the height is set, since the crop below depends on the final size.
    const Rect bounds = renderer.WorldBounds();
    if (bounds.width <= 0.001f) return false;
    // Each feather is the share of the bridge that a backdrop overlaps. With a bridge from 0 to
    // 10, an outgoing edge at 2 and an incoming edge at 7, they are 0.2 and 0.3, which leaves half
    // uncovered.
    const float leftFeather = (outgoing->WorldBounds().Right() - bounds.Left()) / bounds.width;
    const float rightFeather = (bounds.Right() - incoming->WorldBounds().Left()) / bounds.width;
    if (std::min(leftFeather, rightFeather) <= MinimumFeather || leftFeather + rightFeather >= 1) return false;

    const Vec4 stretched = reverse ? Vec4{-1, 1, 1, 0} : Vec4{1, 1, 0, 0};
    const bool cropped = cover || viewportSize.y > 0;
    PropertyBlock& properties = renderer.properties;
    properties.SetTexture(MainTextureId, renderer.sprite->texture);
    properties.SetVector("_EdgeFeather", {leftFeather, rightFeather});
    properties.SetVector(
        "_ArtworkUV",
        cropped ? PhoneBackgroundCoverage2D::CoverUv(*renderer.sprite, bounds.Size(), reverse) : stretched);
    properties.SetColor("_LeftTint", outgoing->color);
    properties.SetColor("_RightTint", incoming->color);
    renderer.material = std::move(material);
    // Set last, because `UseAuthoredAppearance` above has cleared it.
    phoneArtworkAppearance = true;
    return true;
}

void MapTransitionBridge2D::SetTransitionProgress(float progress) {
    if (progress <= 0 || progress >= 1) return Hide();
    // At 0.06 or 0.94 the ramp is halfway, and from 0.12 to 0.88 it is full. Phone artwork stays
    // opaque throughout.
    const float alpha = phoneArtworkAppearance ? 1 : SmoothStep(std::min(progress, 1 - progress) / FullOpacityRamp);
    TargetRenderer().color = Color::White.WithAlpha(alpha);
    TargetRenderer().SetEnabled(alpha > 0.001f);
}

void MapTransitionBridge2D::Hide() {
    TargetRenderer().color = Color::White;
    TargetRenderer().SetEnabled(false);
}

} // namespace Wexmoral::TwoD
