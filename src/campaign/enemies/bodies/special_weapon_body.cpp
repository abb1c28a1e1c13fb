/*
 * Assembles a weapon from the part list of its kind. One list gives the collider shapes, the
 * sprites to show, the pieces it breaks into and the muzzle, so they all follow the same kind. The
 * constructor also loads the matching weapon mode with permanent charges, and a shotgun keeps hold
 * of its pump so that it can slide.
 */
#include "campaign/enemies/bodies/special_weapon_body.h"

#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"
#include "combat/weapon/weapon.h"
#include "feel/art/special_enemy_weapon_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

namespace Art = SpecialEnemyWeaponArt2D;

constexpr float ShotgunPumpPullDistance = 0.115f;

PowerupType2D WeaponModeOf(CampaignEnemyType2D type) {
    switch (type) {
        case CampaignEnemyType2D::Laser: return PowerupType2D::Laser;
        case CampaignEnemyType2D::Repulsor: return PowerupType2D::Repulsor;
        case CampaignEnemyType2D::HeavyCore: return PowerupType2D::HeavyCore;
        default: return PowerupType2D::Shotgun;
    }
}

} // namespace

std::vector<EnemyBody::Shape> SpecialWeaponBody::Shapes(CampaignEnemyType2D type) {
    std::vector<Shape> shapes;
    for (const auto& part : Art::GetParts(type)) {
        // The constructor skips the same parts, so it shows only parts that have a shape here.
        if (!part.colliderPaths.empty()) shapes.push_back({part.partId, part.colliderPaths});
    }
    return shapes;
}

SpecialWeaponBody::SpecialWeaponBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint)
    : EnemyBody(owner, blueprint, Shapes(blueprint.type)) {
    const CampaignEnemyType2D type = blueprint.type;
    const EnemyArchetype2D& archetype = blueprint.archetype;
    const std::vector<SpritePtr> sprites = Art::GetRuntimePartSprites(
        type, archetype.bodySprite, archetype.shotgunPumpSprite, archetype.specialWeaponPartSprites);

    // Sprites are matched to parts by index, so both lists must keep the same order.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& part = Art::GetParts(type)[i];
        if (part.colliderPaths.empty()) continue;
        if (!sprites[i]) {
            Log::Error(
                "[CampaignEnemyAI2D] Laser is missing its direct AI production layer '{}'. "
                "Procedural redraw is intentionally disabled.",
                part.partId);
        }
        SpriteRenderer& shown = ShowPart(
            part.partId, {sprites[i], part.sortingOrder, part.bodyTintInfluence, Art::UsesWhiteTintOnly(part.part)});
        if (part.part == SpecialEnemyWeaponPart2D::ShotgunPump) pump = shown;
    }
    SetSurface(0, 0);
    gun.Object().Get<GunBreakable2D>()->ConfigurePieceSprites(sprites, Art::GetRuntimePartTintInfluences(type),
                                                              Art::GetRuntimePartWhiteTintOnly(type));

    SetMuzzle(Art::GetMuzzleLocalPosition(type) * blueprint.Scale());
    gun.Weapon().Activate(WeaponModeOf(type), PermanentCharges);
}

void SpecialWeaponBody::Dismantle() {
    // Brings the pump to rest before the base class takes the body apart, so no half-pulled offset
    // is left on it.
    SetPumpPull(0);
    EnemyBody::Dismantle();
}

void SpecialWeaponBody::SetPumpPull(float pull) {
    // Stays null for a kind without a pump part, which makes the call harmless there.
    if (!pump) return;
    // Back is left, or right once the sprite is flipped. A pull of 0.5 moves the pump 0.0575 units
    // that way.
    const Vec2 back = pump->flipX ? Vec2::Right : Vec2::Left;
    pump->Object().SetLocalPosition(back * pull * ShotgunPumpPullDistance);
}

} // namespace Wexmoral::TwoD
