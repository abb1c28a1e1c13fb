/*
 * Builds the body of a gun drawn as a single sprite. The three collider shapes go to the base
 * class first; the constructor then chooses the sprite, returns the break pieces to their defaults
 * and, for the tiny pistol alone, moves the muzzle.
 */
#include "campaign/enemies/bodies/pistol_body.h"

#include "campaign/enemies/bodies/enemy_sprites.h"
#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"

namespace Wexmoral::TwoD {

std::vector<EnemyBody::Shape> PistolBody::Shapes() {
    const Path receiver{{-0.248f, 0.018f}, {0.332f, 0.018f}, {0.332f, 0.108f}, {-0.204f, 0.108f}, {-0.248f, 0.082f}};
    const Path grip{{-0.126f, 0.042f}, {-0.033f, 0.042f}, {-0.027f, -0.108f}, {-0.098f, -0.114f}};
    const Path triggerGuard{{-0.032f, 0.032f}, {0.106f, 0.032f}, {0.098f, -0.012f}, {-0.02f, -0.012f}};
    return {{"Receiver", {receiver}}, {"Grip", {grip}}, {"TriggerGuard", {triggerGuard}}};
}

PistolBody::PistolBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint) : EnemyBody(owner, blueprint, Shapes()) {
    const EnemyArchetype2D& archetype = blueprint.archetype;
    gun.bodyRenderer->sprite =
        archetype.bodySprite ? archetype.bodySprite : EnemySprites::CreateEnemySprite(blueprint.type);
    gun.bodyRenderer->SetEnabled(true);
    SetSurface(archetype.BodyTintInfluence(), archetype.TextureAccentStrength());
    gun.Object().Get<GunBreakable2D>()->ResetPieceSpritesToDefaults();
    // The constant is in unscaled units, so it grows with the body: at scale 2 its x of 0.342
    // becomes 0.684.
    if (blueprint.type == CampaignEnemyType2D::TinyPistol) SetMuzzle(PistolMuzzleLocalPosition * blueprint.Scale());
}

} // namespace Wexmoral::TwoD
