#include "campaign/enemies/enemy_archetype.h"

#include "campaign/enemies/behaviors/shooter_profile.h"
#include "campaign/enemies/enemy_variants.h"
#include "feel/art/special_enemy_weapon_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

using enum CampaignEnemyType2D;

SpritePtr LoadArt(std::string_view name) {
    return Sprite::Load("art/enemies/" + std::string(name));
}

EnemyArchetype2D Archetype(CampaignEnemyType2D type, EnemyWeaponBody2D weaponBody, SpritePtr bodySprite) {
    using namespace CampaignEnemyVariants2D;
    EnemyArchetype2D archetype;
    archetype.enemyType = type;
    archetype.weaponBody = weaponBody;
    archetype.bodySprite = std::move(bodySprite);
    archetype.health = MaxHealth(type, DefaultValidSize(type));
    archetype.bodyColor = ColorForMaxHealth(archetype.health);
    return archetype;
}

EnemyArchetype2D SpecialWeapon(CampaignEnemyType2D type, EnemyWeaponBody2D weaponBody, std::string_view art) {
    EnemyArchetype2D archetype = Archetype(type, weaponBody, LoadArt(art));
    archetype.fireInterval = ShooterProfile::Of(type).fireInterval;
    if (type == Shotgun) archetype.shotgunPumpSprite = LoadArt("ShotgunEnemyPump");

    // The laser's parts are drawn apart. The others are cut from the body when the first of their kind is built,
    // so that a level's opening paints only the kinds that it shows.
    if (type == Laser) {
        for (const auto& part : SpecialEnemyWeaponArt2D::GetParts(type))
            archetype.specialWeaponPartSprites.push_back(LoadArt(part.partId));
    }
    return archetype;
}

} // namespace

std::vector<EnemyArchetypePtr> EnemyArchetype2D::Shipped() {
    using Body = EnemyWeaponBody2D;
    std::vector<EnemyArchetypePtr> all;
    for (const EnemyArchetype2D& archetype : {
             Archetype(TinyPistol, Body::SmallPistol, LoadArt("TinyPistol")),
             Archetype(Dagger, Body::Dagger, LoadArt("Dagger")),
             Archetype(Grenade, Body::Grenade, nullptr),
             SpecialWeapon(Shotgun, Body::Shotgun, "ShotgunEnemy"),
             SpecialWeapon(Laser, Body::LaserGun, "LaserEnemy"),
             SpecialWeapon(Repulsor, Body::RepulsorCannon, "RepulsorEnemy"),
             SpecialWeapon(HeavyCore, Body::HeavyCoreCannon, "HeavyCoreEnemy"),
         }) {
        all.push_back(std::make_shared<EnemyArchetype2D>(archetype));
    }
    return all;
}

} // namespace Wexmoral::TwoD
