#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "combat/projectiles/bullet_behavior.h"
#include "combat/weapon/weapon_stats.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class AttachmentCharges;

/// Everything that is decided about one release. Bursts and echoes keep a copy.
struct Shot {
    /// What the weapon would fire now with these charges. It changes nothing, so the id is left at 0.
    static Shot Plan(const Weapon2D& weapon, const AttachmentCharges& charges, float charge01);
    /// One counter for the whole process. Never 0.
    static std::uint32_t NextId();

    bool IsHeavyCore() const { return behavior == BulletBehavior2D::HeavyCore; }
    bool LeavesUnderbarrel() const { return shotgun || tripleShot || repulsor; }
    /// Traction pulls the gun after its shot. A spent attachment flies off this way too.
    Vec2 RecoilDirection() const { return traction ? direction : -direction; }
    /// The fan of a shotgun, from its clockwise edge; otherwise the one direction.
    std::vector<Vec2> Directions() const;
    /// Nothing when a laser or a spray has no use for the magazine's kind of round.
    std::optional<PowerupType2D> MagazineConsumedByShot() const;
    /// The gun's colour, brightened by the charge.
    Color IdentityColor(Color playerColor) const;
    /// Of its projectiles: the identity colour, tinted by the attachments.
    Color ProjectileColor(Color playerColor) const;

    std::uint32_t id = 0;
    WeaponStats stats;
    float charge = 0; ///< 0..1
    float easedCharge = 0;
    Vec2 origin;
    Vec2 direction;

    bool repulsor = false;
    bool laser = false;
    bool shotgun = false;
    bool tripleShot = false;
    bool echo = false;
    bool rapidFire = false;
    bool traction = false;
    std::optional<PowerupType2D> magazine;
    BulletBehavior2D behavior = BulletBehavior2D::Standard;
    ProjectileColorSemantic2D semantic = ProjectileColorSemantic2D::Identity;

    int pelletCount = 1;
    int damage = 1;
    float speed = 0;
    float cooldown = 0;
    float burstInterval = 0;
    float recoilImpulse = 0;
    float recoilTorque = 0;
    float laserRange = 0;
    float laserWidth = 0;
    Color color; ///< set when it is fired
};

} // namespace Wexmoral::TwoD
