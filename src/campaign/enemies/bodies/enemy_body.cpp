/*
 * Turns a fighter into an enemy by rebuilding its gun in place. The constructor hides the old
 * picture, resets the weapon, sets weight and scale and swaps the colliders; a derived body then
 * adds its sprites through ShowPart. Those sprites are collected in `parts`, which mirroring and
 * Dismantle walk. Meanwhile a health signal drives the flash on a wound.
 */
#include "campaign/enemies/bodies/enemy_body.h"

#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Vec2 StandardMuzzle{0.43f, 0.12f};
constexpr Vec2 StandardUnderbarrelMuzzle{0.61f, -0.02f};
/// Over the neon, white is the one colour that reads on every enemy.
constexpr Color WoundFlashColor = Color::White;

struct Weight {
    float mass;
    float linearDrag = 0.04f;
    float angularDrag = 0.55f;
};

// Fields left out keep their defaults: the grenade sets mass and linear drag, and its angular drag
// stays 0.55.
Weight WeightOf(CampaignEnemyType2D type) {
    using enum CampaignEnemyType2D;
    switch (type) {
        case TinyPistol: return {0.48f};
        case Shotgun: return {0.84f};
        case Laser: return {0.72f, 0.04f, 0.95f};
        case Repulsor: return {1.08f, 0.08f, 0.82f};
        case HeavyCore: return {1.62f, 0.07f, 1.1f};
        case Dagger: return {0.62f};
        case Grenade: return {0.86f, 0.18f};
        default: return {0.68f};
    }
}

/// It lasts until the first physics step, in which every fighter takes the weight of its tuning.
void SetStartingWeight(RigidBody& body, Weight weight) {
    body.mass = weight.mass;
    body.linearDrag = weight.linearDrag;
    body.angularDrag = weight.angularDrag;
}

void SetScale(GunPlayer2D& gun, float scale) {
    // The picture, the colliders and the broken pieces are scaled separately; they need the same
    // factor to match in size.
    gun.bodyRenderer->Object().SetLocalScale(scale);
    gun.Object().FindChild(GunPlayer2D::CollisionPartsRootName)->SetLocalScale(scale);
    gun.Object().Get<GunBreakable2D>()->ConfigurePieceVisualScale(scale);
}

void ResetWeapon(Weapon2D& weapon, const EnemyBlueprint& blueprint) {
    using namespace CampaignEnemyVariants2D;
    weapon.ResetRuntimeCombatState();
    // An earlier body may have moved the muzzles with SetMuzzle, so they return to the standard
    // places first.
    weapon.ConfigureMuzzleLocalPositions(StandardMuzzle, StandardUnderbarrelMuzzle);
    weapon.ConfigurePermanentGeometryMultipliers(LaserWidthMultiplier(blueprint.type, blueprint.size),
                                                 RepulsorRangeMultiplier(blueprint.type, blueprint.size));
}

} // namespace

// The health handler captures `this`, so the body must not move or go away while connected.
// shownHealth is declared before the connection and so is set before the handler can run.
EnemyBody::EnemyBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint, const std::vector<Shape>& shapes)
    : gun(owner),
      shownHealth(owner.Health().CurrentHealth()),
      wounds(owner.Health().healthChanged.Connect([this](int left) { FlashOnWound(left); })) {
    gun.bodyRenderer->sprite = nullptr;
    gun.bodyRenderer->SetEnabled(false);
    // Drops the pieces of an earlier body; a derived constructor can set its own afterwards.
    gun.Object().Get<GunBreakable2D>()->ConfigurePieceSprites({});
    ResetWeapon(gun.Weapon(), blueprint);
    SetStartingWeight(gun.Body(), WeightOf(blueprint.type));
    SetScale(gun, blueprint.Scale());

    gun.BeginStructuralColliderUpdate();
    gun.ClearStructuralColliderProfile();
    for (const Shape& shape : shapes) gun.ConfigureCustomColliderPart(shape.partId, shape.paths);
    gun.EndStructuralColliderUpdate();
    // Comes after the collider update has ended, so that the mass properties are worked out from
    // the new shapes.
    gun.RefreshBaseBodyMassProperties();
    gun.Object().Get<PlayerVisual2D>()->SetNeon(1);
}

void EnemyBody::FlashOnWound(int healthLeft) {
    // From 3 to 2 it flashes; from 1 to 0 it does not, and healing from 2 to 3 only moves the
    // baseline.
    if (healthLeft > 0 && healthLeft < shownHealth) gun.Object().Get<PlayerVisual2D>()->Flash(WoundFlashColor);
    shownHealth = healthLeft;
}

void EnemyBody::Dismantle() {
    wounds.Disconnect();
    gun.Object().Get<PlayerVisual2D>()->SetNeon(0);
    for (SpriteRenderer* part : parts) {
        // The renderers stay on the gun's collider objects, where a later ShowPart may pick them
        // up again, so no sprite or property may linger.
        part->sprite = nullptr;
        part->properties.Clear();
        part->SetEnabled(false);
    }
}

void EnemyBody::SetMirrored(bool mirrored) {
    gun.SetVisualMirrored(mirrored);
    for (SpriteRenderer* part : parts) part->flipX = mirrored;
}

void EnemyBody::SetPose(bool mirrored, float degrees) {
    SetMirrored(mirrored);
    gun.Body().SetRotation(degrees);
    gun.Body().angularVelocity = 0;
}

SpriteRenderer& EnemyBody::ShowPart(std::string_view partId, const PartLook& look) {
    // The id must be among the shapes given to the constructor, or there is no collider of this
    // body to draw on.
    auto& part = gun.GetStructuralCollider(partId)->Object().GetOrAdd<SpriteRenderer>();
    part.sprite = look.sprite;
    part.sortingOrder = look.sortingOrder;
    // SetMirrored reaches only parts already listed, so a new one takes the current facing itself.
    part.flipX = gun.VisualMirrored();
    part.properties.SetFloat("_BodyTintInfluence", look.tintInfluence);
    part.properties.SetFloat("_WhiteTintOnly", look.whiteTintOnly ? 1 : 0);
    part.properties.SetFloat("_TextureAccentStrength", 0);
    part.SetEnabled(true);
    gun.Object().Get<PlayerVisual2D>()->RegisterPart(part);
    parts.emplace_back(part);
    return part;
}

void EnemyBody::SetSurface(float tintInfluence, float accentStrength) {
    gun.Object().Get<PlayerVisual2D>()->ConfigureBodySurface(tintInfluence, accentStrength);
}

void EnemyBody::SetMuzzle(Vec2 localPosition) {
    gun.Weapon().ConfigureMuzzleLocalPositions(localPosition, localPosition);
}

} // namespace Wexmoral::TwoD
