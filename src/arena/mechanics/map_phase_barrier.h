#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// A wall that comes and goes, with a warning before it turns solid. It waits for fighters to get out of the way.
class MapPhaseBarrier2D final : public MapPlaytestMechanism2D {
public:
    enum class BarrierState { Intangible, Warning, Solid };

    Ref<BoxCollider> barrierCollider;
    TintedSprites visualRenderers; ///< the dashed outline takes the first colour, and the first sprite
    float intangibleDuration = 2.3f;
    float solidDuration = 2.6f;
    float warningDuration = 0.9f;
    float phaseOffset = 0; ///< as a fraction of the cycle
    Color warningColor{1.55f, 0.48f, 0.12f, 1};
    Color solidColor{0.25f, 1.18f, 1.55f, 1};

    BarrierState State() const { return state; }

private:
    void OnCreate() override { ApplyVisualState(); }
    void OnMapActiveChanged(bool active) override;
    void OnUpdate() override;

    void StartCycle();
    void AdvanceState();
    void SetState(BarrierState next, float duration);
    bool IsPlayerOverlapping() const;
    void PlayStateFeedback() const;
    void ApplyVisualState();

    Ref<SceneObject> outline;
    Vec2 outlinedSize;
    BarrierState state = BarrierState::Intangible;
    double stateEndsAt = 0;
};

} // namespace Wexmoral::TwoD
