/*
 * Declares an enemy body that finds its blade collider and presentation once, at construction, and
 * hands them out by reference.
 */
#pragma once

#include "campaign/enemies/bodies/enemy_body.h"
#include "engine/physics/collider.h"
#include "feel/art/dagger_presentation_2d.h"

namespace Wexmoral::TwoD {

/// Pommel, handle, guard and a live blade.
class DaggerBody final : public EnemyBody {
public:
    DaggerBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint);

    void Dismantle() override;
    void SetMirrored(bool mirrored) override;

    Collider& Blade() const { return *blade; }
    DaggerPresentation2D& Presentation() const { return *presentation; }

private:
    static std::vector<Shape> Shapes();

    // Initialised after the base class, which must have made the collider by then.
    Ref<Collider> blade;
    Ref<DaggerPresentation2D> presentation;
};

} // namespace Wexmoral::TwoD
