#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "feel/campaign_enemy_type.h"

namespace Wexmoral::TwoD {

struct AttachmentDefinition2D;
struct EnemyArchetype2D;
using EnemyArchetypePtr = std::shared_ptr<const EnemyArchetype2D>;

enum class EnemyWeaponBody2D {
    SmallPistol,
    GiantPistol,
    Dagger,
    Grenade,
    Turret,
    SniperGun,
    ElitePistol,
    BossWeapon,
    Shotgun,
    LaserGun,
    RepulsorCannon,
    HeavyCoreCannon,
};

/// The art of one kind of enemy and, for a special weapon, its rate of fire.
struct EnemyArchetype2D {
    /// One for each kind that a level can hold. The first call loads and cuts their sprites, so make it while loading.
    static std::vector<EnemyArchetypePtr> Shipped();

    CampaignEnemyType2D EnemyType() const { return enemyType; }
    float BodyTintInfluence() const { return Clamp01(bodyTintInfluence); }
    float TextureAccentStrength() const { return Clamp(textureAccentStrength, 0, 2); }
    float FireInterval() const { return std::max(fireInterval, 0.05f); }
    int Health() const { return std::max(health, 1); }
    float AimAccuracy() const { return Clamp01(aimAccuracy); }

    CampaignEnemyType2D enemyType = CampaignEnemyType2D::Pistol;
    SpritePtr bodySprite;
    SpritePtr shotgunPumpSprite;
    /// In the order of the weapon's parts. One that is missing is cut from `bodySprite`, but not for the laser.
    std::vector<SpritePtr> specialWeaponPartSprites;
    float bodyTintInfluence = 1;
    float textureAccentStrength = 0;
    float fireInterval = 1.4f;

    // These only describe the kind. Colour and hit points come from `CampaignEnemyVariants2D`.
    EnemyWeaponBody2D weaponBody = EnemyWeaponBody2D::SmallPistol;
    Color bodyColor = Color::White;
    int health = 1;
    float aimAccuracy = 0.5f;
    std::vector<std::shared_ptr<const AttachmentDefinition2D>> startingAttachments;
};

} // namespace Wexmoral::TwoD
