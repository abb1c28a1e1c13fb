#include "combat/attachments/inventory_template.h"

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_inventory.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

std::map<PowerupType2D, SpritePtr> LoadAttachmentSprites() {
    std::map<PowerupType2D, SpritePtr> sprites;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        const std::string_view name = AttachmentKinds::NameOf(kind.type);
        // A grip's picture stays: its magazine is cut from it.
        sprites[kind.type] = kind.ShowsMountRenderer() ? Sprite::Load(fmt::format("art/fighter/Mount_{}", name))
                                                       : Sprite::Load(fmt::format("art/fighter/GunGrip_{}", name));
    }
    return sprites;
}

void AddPowerupInventory(SceneObject& fighter, SpriteRenderer& body, SpriteRenderer& grip) {
    auto& inventory = fighter.Add<PowerupInventory2D>();
    inventory.bodyRenderer = body;
    inventory.gripRenderer = grip;
    inventory.baseGripSprite = grip.sprite;
    inventory.attachmentSprites = LoadAttachmentSprites();
}

} // namespace Wexmoral::TwoD
