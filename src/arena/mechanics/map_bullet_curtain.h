#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

class Bullet2D;

/// A one-way curtain: it speeds up projectiles that go its way and throws back those that do not.
class MapBulletCurtain2D final : public MapPlaytestMechanism2D, public ContactListener {
public:
    Ref<BoxCollider> triggerCollider;
    Vec2 allowedLocalDirection = Vec2::Up;
    float boostMultiplier = 1.5f;
    float reflectedSpeedMultiplier = 1;
    TintedSprites visualRenderers;
    Color boostedColor{0.22f, 1.4f, 1.65f, 1};
    Color reflectedColor{1.35f, 0.28f, 1.55f, 1};

    /// True when the contact is the curtain's to deal with, whether or not the projectile changed.
    bool TryHandleBulletContact(Bullet2D& bullet);
    bool WouldReflect(const Bullet2D& bullet) const;

private:
    void OnMapActiveChanged(bool active) override;
    void OnUpdate() override;
    void OnTriggerEnter(const Contact& contact) override;

    Vec2 AllowedDirection() const;

    double pulseStartedAt = -Infinity;
    float pulseLocalX = 0;
    Color pulseColor;
};

} // namespace Wexmoral::TwoD
