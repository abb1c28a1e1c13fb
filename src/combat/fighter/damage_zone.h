#pragma once

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// On a trigger collider: hurts every fighter that enters, whatever its team.
class DamageZone2D final : public Component, public ContactListener {
public:
    int damage = 99;

    void OnTriggerEnter(const Contact& contact) override;
};

} // namespace Wexmoral::TwoD
