#pragma once

#include <optional>

#include "arena/bounds/arena_wall.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

class ArenaBounds2D;

/// Sizes the arena: its walls, its frame and its bounds. It narrows them on request, in game time.
class ArenaShrink2D final : public Component {
public:
    static constexpr float MinimumWidthScale = 0.6f;

    float maximumWallStep = 0.04f; ///< in one physics step
    float wallThickness = 0.22f;

    /// A move duration of 0 is as fast as the walls may go.
    void RequestWidthScale(float targetScale, float warningDuration, float moveDuration);
    void ResetInstant();
    /// A return to the full size that follows the caller's progress, 0..1.
    void BeginResetTransition();
    void SetResetTransitionProgress(float progress);

    float CurrentWidthScale() const { return currentWidthScale; }
    float TargetWidthScale() const { return targetWidthScale; }
    float CurrentHeightScale() const { return ScaleOf(currentWidthScale).y; }
    float TargetHeightScale() const { return ScaleOf(targetWidthScale).y; }
    Rect CurrentBounds() const { return Rect::FromCenter(center, fullSize * ScaleOf(currentWidthScale)); }
    Rect TargetBounds() const { return Rect::FromCenter(center, fullSize * ScaleOf(targetWidthScale)); }
    /// Rises whenever `TargetBounds` changes.
    int BoundsRevision() const { return boundsRevision; }
    bool IsAnimating() const { return move || lockPulseStartedAt; }

private:
    struct Move {
        float startScale;
        float warningRemaining;
        float duration;
        float elapsed = 0;
    };

    void OnCreate() override { ResetInstant(); }
    void OnPhysicsStep() override;
    void OnUpdate() override;

    void AutoWire();
    void CaptureInitialState();
    Vec2 ScaleOf(float widthScale) const { return {widthScale, shrinkHeightWithWidth ? widthScale : 1}; }
    float StepLimit() const;
    void Lock();
    void CancelAnimation();
    void ApplyWidthScale(float scale, bool immediate);
    void ApplyFrameRuntimeProperties() const;
    void PlayBoundaryFeedback(float strength) const;

    Ref<ArenaBounds2D> arenaBounds;
    Ref<SpriteRenderer> frameRenderer;
    ArenaWalls walls;

    bool capturedInitialState = false;
    Vec2 center;
    Vec2 fullSize{17, 9.6f};
    Vec2 frameBaseScale = Vec2::One;
    bool frameUsesSize = false;
    bool shrinkHeightWithWidth = false;

    float currentWidthScale = 1;
    float targetWidthScale = 1;
    float resetStartWidthScale = 1;
    std::optional<Move> move;
    std::optional<double> lockPulseStartedAt;
    int boundsRevision = 0;
};

} // namespace Wexmoral::TwoD
