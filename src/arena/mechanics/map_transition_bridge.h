#pragma once

#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

/// The strip of art that joins two maps during a slide. It goes on an object that already has its sprite renderer.
/// Choosing an appearance leaves it hidden until `SetTransitionProgress`.
class MapTransitionBridge2D final : public Component {
public:
    static constexpr float FullOpacityRamp = 0.12f; ///< the share of a slide over which it fades in, and out

    /// The bridge of the map under that root, inactive or not; none for a map that has none.
    static MapTransitionBridge2D* OfMap(const SceneObject& mapRoot) {
        return mapRoot.GetInChildren<MapTransitionBridge2D>(Search::IncludeInactive);
    }

    SpriteRenderer& TargetRenderer() const { return *Object().Get<SpriteRenderer>(); }

    /// Fits it by slicing or by scaling, and makes the result its authored appearance.
    void FitAuthoredSize(Vec2 worldSize, bool useSize = false);

    /// False without an authored sprite and material.
    bool UseAuthoredAppearance();
    bool UseFallbackAppearance(SpritePtr sprite, MaterialPtr material, Vec2 size, Color left, Color right);
    /// False unless each backdrop overlaps its end of the bridge and some of the bridge is left between them.
    bool UsePhoneArtworkAppearance(MaterialPtr material, const SpriteRenderer* outgoing, const SpriteRenderer* incoming,
                                   SpritePtr artwork, bool reverse, bool cover, Vec2 viewportSize);

    void SetTransitionProgress(float progress);
    void Hide();

private:
    struct Appearance {
        SpritePtr sprite;
        MaterialPtr material;
        Vec2 localScale;
        std::optional<Vec2> slicedSize;
    };

    void OnCreate() override;

    void CaptureAuthoredAppearance();

    std::optional<Appearance> authored;
    bool sizedLayout = false;
    bool phoneArtworkAppearance = false;
};

} // namespace Wexmoral::TwoD
