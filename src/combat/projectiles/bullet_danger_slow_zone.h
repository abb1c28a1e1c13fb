#pragma once

#include <vector>

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

class Bullet2D;

/// A box that travels ahead of a projectile, and holds slow motion while something it could hit is inside.
class BulletDangerSlowZone2D final : public Component, public ContactListener {
public:
    static SceneObject& Create(Bullet2D& projectile);

    explicit BulletDangerSlowZone2D(Bullet2D& projectile);

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    void Follow();
    bool IsValidTarget(const Collider* collider) const;
    void RefreshZone();

    Ref<Bullet2D> bullet;
    std::vector<Ref<Collider>> contacts;
    int slowZoneId = 0;
};

} // namespace Wexmoral::TwoD
