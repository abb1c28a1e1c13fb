#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class LineRenderer;
class SpriteRenderer;
class TrailRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// The dagger enemy's motion cues: lines behind it while it winds up, a trail when it hops, sparks when it strikes.
class DaggerPresentation2D final : public Component {
public:
    /// `parts` are flipped with the dagger, which starts out facing as `bodyRenderer` does, or right without one.
    void Configure(const SpriteRenderer* bodyRenderer, Color accent, std::span<const Ref<SpriteRenderer>> parts = {});
    /// Hides the cues and forgets the parts.
    void ResetPresentation();
    bool IsConfigured() const { return configured; }

    float VisualScaleMultiplier() const { return visualScaleMultiplier; }
    void SetVisualScale(float multiplier);
    void SetMirrored(bool pointsLeft);

    /// 0..1.
    void SetWindup(float progress);
    void PlayHop();
    void PlayBladeContact(Vec2 point, Vec2 bladeDirection);

    /// The four break pieces of a whole dagger's sprite, each pivoted on itself. None without a source.
    static std::vector<SpritePtr> CreateFragmentSprites(const SpritePtr& source);

private:
    static constexpr int WindupLineCount = 3;

    void OnUpdate() override;
    void OnDisable() override { HideCues(); }

    void CreateVisuals();
    void LayOutVisuals();
    void UpdateWindupVisuals();
    void HideCues();

    std::array<Ref<LineRenderer>, WindupLineCount> windupLines;
    Ref<TrailRenderer> trail;
    std::vector<Ref<SpriteRenderer>> partRenderers;
    Color accentColor{1, 0.82f, 0.18f};
    float windupProgress = 0;
    float visualScaleMultiplier = 1;
    double trailEndTime = 0;
    bool mirrored = false;
    bool configured = false;
};

} // namespace Wexmoral::TwoD
