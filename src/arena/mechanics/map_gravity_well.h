#pragma once

#include "arena/mechanics/bullet_contacts.h"
#include "arena/mechanics/map_playtest_mechanism.h"
#include "arena/mechanics/tinted_sprite.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class CircleCollider;
class RigidBody;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Pulls fighters towards its centre and bends projectiles, hardest at its rim.
class MapGravityWell2D final : public MapPlaytestMechanism2D, public ContactListener {
public:
    static constexpr float DormantOpacity = 0.72f;

    Ref<CircleCollider> triggerCollider;
    float radius = 2.4f;
    float acceleration = 6.4f;
    float bulletAcceleration = 30;
    float maxInwardSpeed = 4.2f; ///< at which the pull on a fighter has faded to nothing
    Ref<SpriteRenderer> fieldRenderer;
    TintedSprite centerNode, centerDot;
    std::vector<Ref<SceneObject>> orbitRings; ///< unturned at rest
    TintedSprites accentRenderers;
    Color gravityColor{0.82f, 0.28f, 1.55f, 1};

private:
    void OnCreate() override { RestoreVisuals(); }
    void OnMapActiveChanged(bool active) override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnDisable() override { bullets.Clear(); }
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    float Falloff(float distance) const;
    void Pull(Bullet2D& bullet);
    void Pull(RigidBody& body);
    void DrawField();
    void DrawVisuals();
    void RestoreVisuals();

    BulletContacts bullets;
    float flowTime = 0;
    float activity = 0;
    float opacity = DormantOpacity;
    double lastOccupiedAt = -Infinity;
};

} // namespace Wexmoral::TwoD
