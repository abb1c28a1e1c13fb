#pragma once

#include <array>
#include <memory>
#include <string>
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

/// The kinds that a level holds under their own names (`CampaignEnemyVariants2D::NormalizeType`).
inline constexpr std::array ShippedEnemyKinds = {
    CampaignEnemyType2D::TinyPistol, CampaignEnemyType2D::Dagger, CampaignEnemyType2D::Grenade,
    CampaignEnemyType2D::Shotgun,    CampaignEnemyType2D::Laser,  CampaignEnemyType2D::Repulsor,
    CampaignEnemyType2D::HeavyCore,
};

/// The art of one kind of enemy and, for a special weapon, its rate of fire.
struct EnemyArchetype2D {
    /// The one of that kind, as a level holds it (`CampaignEnemyVariants2D::NormalizeType`): none for a kind that has
    /// none. It loads its sprites, reading those that were not read ahead (`PicturesOf`), so make it while loading.
    static EnemyArchetypePtr Shipped(CampaignEnemyType2D type);
    /// The pictures that the archetype of that kind loads, none for a kind drawn without any.
    static std::vector<std::string> PicturesOf(CampaignEnemyType2D type);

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

/// The archetypes of the kinds that the levels played so far have spawned, each made as the first of its kind is: a
/// chapter's level shows a kind or two, and the art of the others would stand in memory, and on the card, for nothing.
class EnemyArchetypes2D {
public:
    /// That kind's archetype, made now when no level has spawned one of its kind before.
    EnemyArchetypePtr Of(CampaignEnemyType2D type);

private:
    std::vector<EnemyArchetypePtr> made;
};

} // namespace Wexmoral::TwoD
