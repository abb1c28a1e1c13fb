/*
 * Lists how a projectile can behave and what an accent colour can stand for, and derives the
 * second from the first.
 */
#pragma once

namespace Wexmoral::TwoD {

enum class BulletBehavior2D { Standard, HeavyCore, Afterburn, Fragmentation, Ricochet };

/// What the accent colour of a projectile or beam means.
enum class ProjectileColorSemantic2D { Identity, RapidFire, Traction, HeavyCore, Afterburn, Fragmentation, Ricochet };

constexpr ProjectileColorSemantic2D ColorSemanticForBehavior(BulletBehavior2D behavior) {
    switch (behavior) {
        case BulletBehavior2D::HeavyCore: return ProjectileColorSemantic2D::HeavyCore;
        case BulletBehavior2D::Afterburn: return ProjectileColorSemantic2D::Afterburn;
        case BulletBehavior2D::Fragmentation: return ProjectileColorSemantic2D::Fragmentation;
        case BulletBehavior2D::Ricochet: return ProjectileColorSemantic2D::Ricochet;
        // Standard lands here, and so would a new behaviour without a case of its own. RapidFire
        // and Traction come from no behaviour.
        default: return ProjectileColorSemantic2D::Identity;
    }
}

} // namespace Wexmoral::TwoD
