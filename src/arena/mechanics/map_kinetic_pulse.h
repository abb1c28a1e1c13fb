#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class CircleCollider;
}

namespace Wexmoral::TwoD {

/// Warns, and then throws every fighter and projectile in its circle outwards, on a fixed cycle.
class MapKineticPulse2D final : public MapPlaytestMechanism2D {
public:
    struct Arrow {
        TintedSprite sprite;
        Vec2 basePosition;
    };

    static constexpr float ReleaseVisualDuration = 0.42f;

    Ref<CircleCollider> pulseArea;
    float radius = 3.3f;
    float cycleDuration = 2.4f;
    float warningDuration = 1;
    float impulse = 10;       ///< the outward speed of a fighter at the centre
    float bulletImpulse = 12; ///< added to a projectile at the centre
    Ref<SpriteRenderer> pulseRing;
    TintedSprite centerNode, centerDot;
    std::vector<Arrow> outwardArrows;
    Color warningColor{1.45f, 0.72f, 0.12f, 1};
    Color releaseColor{1.55f, 1.18f, 0.3f, 1};

private:
    void OnCreate() override { RestoreVisuals(); }
    void OnMapActiveChanged(bool active) override;
    void OnUpdate() override;

    void EmitPulse();
    float Falloff(Vec2 offset) const;
    void ThrowBullets();
    void ThrowFighters();
    void DrawRing(float warningProgress, float warningPulse, float releaseProgress);
    void DrawArrows(float push, Color tint, float amount);
    void DrawWarning(float progress);
    void DrawRelease(float progress);
    void RestoreVisuals();

    double activatedAt = 0;
    double releaseStartedAt = -Infinity;
    int emittedCycle = 0;
};

} // namespace Wexmoral::TwoD
