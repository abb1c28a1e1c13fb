/*
 * Builds the shared, read-only description of each enemy kind and keeps one per kind once it has
 * been asked for. `Of` searches what it already holds, else has `Shipped` load the sprites and
 * fill in health, colour and rate of fire, then hands the list of pictures to the scene loader.
 * The art names come from the same helpers for loading and for listing, so the two stay in step.
 */
#include "campaign/enemies/enemy_archetype.h"

#include <algorithm>

#include "campaign/enemies/behaviors/shooter_profile.h"
#include "campaign/enemies/enemy_variants.h"
#include "engine/content/scene_loader.h"
#include "feel/art/special_enemy_weapon_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

using enum CampaignEnemyType2D;

constexpr std::string_view ArtFolder = "art/enemies/";

std::string ArtAddress(std::string_view name) {
    return std::string(ArtFolder) + std::string(name);
}

SpritePtr LoadArt(std::string_view name) {
    return Sprite::Load(ArtAddress(name));
}

/// The picture of each kind's body; the shotgun's pump and the laser's parts come besides.
std::string_view BodyArtOf(CampaignEnemyType2D type) {
    // An empty name means that the kind has no body picture, and `PicturesOf` then lists none for
    // it.
    switch (type) {
        case TinyPistol: return "TinyPistol";
        case Dagger: return "Dagger";
        case Shotgun: return "ShotgunEnemy";
        case Laser: return "LaserEnemy";
        case Repulsor: return "RepulsorEnemy";
        case HeavyCore: return "HeavyCoreEnemy";
        default: return {};
    }
}

constexpr std::string_view ShotgunPumpArt = "ShotgunEnemyPump";

EnemyArchetype2D Archetype(CampaignEnemyType2D type, EnemyWeaponBody2D weaponBody, SpritePtr bodySprite) {
    using namespace CampaignEnemyVariants2D;
    EnemyArchetype2D archetype;
    archetype.enemyType = type;
    archetype.weaponBody = weaponBody;
    archetype.bodySprite = std::move(bodySprite);
    // Health is that of the kind's default size, and the colour follows from it, so it has to be
    // set first. A dagger defaults to medium, has 2 hit points and so gets the two-health colour.
    archetype.health = MaxHealth(type, DefaultValidSize(type));
    archetype.bodyColor = ColorForMaxHealth(archetype.health);
    return archetype;
}

EnemyArchetype2D SpecialWeapon(CampaignEnemyType2D type, EnemyWeaponBody2D weaponBody, std::string_view art) {
    EnemyArchetype2D archetype = Archetype(type, weaponBody, LoadArt(art));
    // Replaces the 1.4 default, which the pistol, dagger and grenade keep.
    archetype.fireInterval = ShooterProfile::Of(type).fireInterval;
    if (type == Shotgun) archetype.shotgunPumpSprite = LoadArt(ShotgunPumpArt);

    // The laser's parts are drawn apart. The others are cut from the body when the first of their kind is built,
    // so that a level's opening paints only the kinds that it shows.
    if (type == Laser) {
        // Sprites go in by the order of `GetParts`, so a sprite's index is also its part's index.
        for (const auto& part : SpecialEnemyWeaponArt2D::GetParts(type))
            archetype.specialWeaponPartSprites.push_back(LoadArt(part.partId));
    }
    return archetype;
}

} // namespace

// The kind is taken as it is, without normalising: `Elite` gives null here, although it is driven
// as a `TinyPistol`. Callers fold older kinds first.
EnemyArchetypePtr EnemyArchetype2D::Shipped(CampaignEnemyType2D type) {
    using Body = EnemyWeaponBody2D;
    // Held as pointer to const, because enemies of one kind can share the same archetype and none
    // may change it for the others.
    const auto made = [](EnemyArchetype2D archetype) { return std::make_shared<const EnemyArchetype2D>(archetype); };
    switch (type) {
        case TinyPistol: return made(Archetype(TinyPistol, Body::SmallPistol, LoadArt(BodyArtOf(TinyPistol))));
        case Dagger: return made(Archetype(Dagger, Body::Dagger, LoadArt(BodyArtOf(Dagger))));
        case Grenade: return made(Archetype(Grenade, Body::Grenade, nullptr));
        case Shotgun: return made(SpecialWeapon(Shotgun, Body::Shotgun, BodyArtOf(Shotgun)));
        case Laser: return made(SpecialWeapon(Laser, Body::LaserGun, BodyArtOf(Laser)));
        case Repulsor: return made(SpecialWeapon(Repulsor, Body::RepulsorCannon, BodyArtOf(Repulsor)));
        case HeavyCore: return made(SpecialWeapon(HeavyCore, Body::HeavyCoreCannon, BodyArtOf(HeavyCore)));
        default: return nullptr;
    }
}

// Has to name each picture that `Shipped` loads for the kind. A sprite added there needs its
// address added here too, or the scene loader is never told of it.
std::vector<std::string> EnemyArchetype2D::PicturesOf(CampaignEnemyType2D type) {
    std::vector<std::string> pictures;
    if (const std::string_view body = BodyArtOf(type); !body.empty()) pictures.push_back(ArtAddress(body));
    if (type == Shotgun) pictures.push_back(ArtAddress(ShotgunPumpArt));
    if (type == Laser) {
        for (const auto& part : SpecialEnemyWeaponArt2D::GetParts(type)) pictures.push_back(ArtAddress(part.partId));
    }
    return pictures;
}

EnemyArchetypePtr EnemyArchetypes2D::Of(CampaignEnemyType2D type) {
    // A linear search is enough, as `Shipped` makes only seven kinds. Each stored pointer is
    // dereferenced here, so none may be null.
    const auto found =
        std::ranges::find(made, type, [](const EnemyArchetypePtr& archetype) { return archetype->EnemyType(); });
    if (found != made.end()) return *found;
    EnemyArchetypePtr archetype = EnemyArchetype2D::Shipped(type);
    // Leaves before storing, since a null in `made` would break the next search.
    if (!archetype) return nullptr;
    made.push_back(archetype);
    // Reached once for each kind in this collection; later calls return the stored archetype
    // above.
    SceneLoader::Get().ReleaseWithScene(EnemyArchetype2D::PicturesOf(type));
    return archetype;
}

} // namespace Wexmoral::TwoD
