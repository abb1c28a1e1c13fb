/*
 * Builds a dagger onto a gun, with a collider and a sprite for each part of the art. The base
 * constructor makes the colliders under the names from Art::NameOf, and the rest of the code finds
 * them by those same names. The blade then becomes a melee weapon, and a presentation component
 * takes over the finished parts.
 */
#include "campaign/enemies/bodies/dagger_body.h"

#include "campaign/enemies/bodies/enemy_sprites.h"
#include "combat/attachments/melee_blade.h"
#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"
#include "feel/art/dagger_sprite_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

namespace Art = DaggerSpriteArt2D;

// In the order of the parts: pommel, handle, guard, blade.
constexpr int SortingOrders[] = {5, 4, 6, 5};
constexpr std::array TintInfluences = {1.0f, 0.0f, 1.0f, 1.0f};

// Serves only the fragments of a broken dagger; the visible parts take the archetype's sprite
// directly.
SpritePtr WholeDagger(const EnemyBlueprint& blueprint) {
    if (blueprint.archetype.bodySprite) return blueprint.archetype.bodySprite;
    Log::Error(
        "[CampaignEnemyAI2D] Dagger is missing its confirmed production Sprite. "
        "Falling back to the legacy procedural silhouette.");
    return EnemySprites::CreateEnemySprite(blueprint.type);
}

} // namespace

std::vector<EnemyBody::Shape> DaggerBody::Shapes() {
    std::vector<Shape> shapes;
    for (const auto part : Art::Parts) shapes.push_back({Art::NameOf(part), {Art::GetColliderPath(part)}});
    return shapes;
}

DaggerBody::DaggerBody(GunPlayer2D& owner, const EnemyBlueprint& blueprint)
    : EnemyBody(owner, blueprint, Shapes()),
      blade(gun.GetStructuralCollider(Art::NameOf(DaggerVisualPart2D::Blade))),
      presentation(gun.Object().GetOrAdd<DaggerPresentation2D>()) {
    const EnemyArchetype2D& archetype = blueprint.archetype;
    // Both tables are indexed by position in Art::Parts, so a part added there needs an entry in
    // each.
    for (std::size_t i = 0; i < Art::Parts.size(); ++i) {
        const DaggerVisualPart2D part = Art::Parts[i];
        ShowPart(Art::NameOf(part),
                 {Art::GetRuntimeSprite(part, archetype.bodySprite), SortingOrders[i], TintInfluences[i]});
    }
    SetSurface(archetype.BodyTintInfluence(), archetype.TextureAccentStrength());
    gun.Object().Get<GunBreakable2D>()->ConfigurePieceSprites(
        DaggerPresentation2D::CreateFragmentSprites(WholeDagger(blueprint)),
        {TintInfluences.begin(), TintInfluences.end()});

    blade->Object().GetOrAdd<MeleeBlade2D>().Configure(&gun.Object(), true);
    // Has to follow the loop, since ShowPart is what fills `parts`.
    presentation->Configure(gun.bodyRenderer, gun.PlayerColor(), parts);
    presentation->SetVisualScale(blueprint.Scale());
}

void DaggerBody::Dismantle() {
    // The component stays on the gun's collider after this body is gone, so its link to the dagger
    // is cut here.
    blade->Object().Get<MeleeBlade2D>()->Configure(nullptr, false);
    presentation->ResetPresentation();
    EnemyBody::Dismantle();
}

void DaggerBody::SetMirrored(bool mirrored) {
    EnemyBody::SetMirrored(mirrored);
    // The base flips only the gun and the part renderers, so the presentation is told separately.
    presentation->SetMirrored(mirrored);
}

} // namespace Wexmoral::TwoD
