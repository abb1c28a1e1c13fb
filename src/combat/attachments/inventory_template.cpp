/*
 * Loads the attachment sprites and wires a new fighter's inventory to its renderers and to those
 * sprites, which come from the scene's spawner if that holds art of its own and are otherwise all
 * loaded here.
 */
#include "combat/attachments/inventory_template.h"

#include "combat/attachments/attachment_art.h"
#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_spawner.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {

std::map<PowerupType2D, SpritePtr> LoadAttachmentSprites() {
    std::map<PowerupType2D, SpritePtr> sprites;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All())
        sprites[kind.type] = Sprite::Load(AttachmentArtAddress(kind.type));
    return sprites;
}

void AddPowerupInventory(SceneObject& fighter, SpriteRenderer& body, SpriteRenderer& grip) {
    auto& inventory = fighter.Add<PowerupInventory2D>();
    // The inventory's OnCreate reads bodyRenderer, so the renderers have to be set before the
    // fighter wakes.
    inventory.bodyRenderer = body;
    inventory.gripRenderer = grip;
    inventory.baseGripSprite = grip.sprite;
    // In a match the spawner hands each kind's over as its first pickup is announced.
    const PowerupSpawner2D* spawner = World::FindFirst<PowerupSpawner2D>(Search::IncludeInactive);
    const AttachmentArtInReach* inReach = spawner ? spawner->AttachmentArt() : nullptr;
    // Held() may lack kinds at this point. PowerupInventory2D::ApplyInternal asks the spawner for
    // one that is still absent.
    inventory.attachmentSprites = inReach ? inReach->Held() : LoadAttachmentSprites();
}

} // namespace Wexmoral::TwoD
