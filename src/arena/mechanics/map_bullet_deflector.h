/*
 * Declares the rail's tunable settings and its pulse state; the collider has to be set before the
 * map is switched on or off, since that toggles it.
 */
#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

class Bullet2D;

/// A solid rail that deflects each projectile once.
class MapBulletDeflector2D final : public MapPlaytestMechanism2D, public ContactListener {
public:
    Ref<BoxCollider> surfaceCollider;
    TintedSprites visualRenderers;
    float retainedSpeed = 0.94f;
    float pulseDuration = 0.18f;
    // Sets both how far the pulse travels and how wide its band is.
    float pulseWidth = 1.65f;
    Color pulseColor{1.4f, 0.38f, 1.7f, 1};

    bool TryDeflectBullet(Bullet2D& bullet);
    BoxCollider& SurfaceCollider() const;

private:
    void OnMapActiveChanged(bool active) override;
    void OnUpdate() override;
    void OnTriggerEnter(const Contact& contact) override;

    void EndPulse();

    // In unscaled time; empty while no pulse is running.
    std::optional<double> pulseStartedAt;
    float pulseLocalX = 0;
};

} // namespace Wexmoral::TwoD
