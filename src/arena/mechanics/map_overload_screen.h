/*
 * Holds the collider, renderer and colours of a fixed screen that blocks while its map is live.
 * Creation takes the same path as a change of map state, so the collider and the look agree with
 * IsMapActive from the start.
 */
#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// A permanent energy screen that stops fighters. Projectiles and lasers go through it.
class MapOverloadScreen2D final : public MapPlaytestMechanism2D {
public:
    static constexpr float BarrierWorldWidth = 1.12f, BarrierWorldHeight = 9.35f;
    // Opacity while the map is not live. The charge nodes scale their own alpha by it: 0.38 * 0.52
    // is about 0.2.
    static constexpr float DormantOpacity = 0.52f;

    Ref<BoxCollider> screenCollider;
    Ref<SpriteRenderer> screenRenderer;
    TintedSprites chargeNodes;
    Color readyColor{0.1f, 1.55f, 2.2f, 1};
    Color overloadColor{1.8f, 0.18f, 0.75f, 1};
    Color recoveryColor{1.55f, 0.62f, 0.12f, 1};

    /// Resizes the blocking box.
    void SetLayoutSize(Vec2 size);
    bool IsBlockingPlayers() const;

private:
    void OnCreate() override { OnMapActiveChanged(IsMapActive()); }
    void OnMapActiveChanged(bool active) override;
    void OnUpdate() override;
    void OnDisable() override;

    void ApplyVisuals(float flowTime, float opacity);
};

} // namespace Wexmoral::TwoD
