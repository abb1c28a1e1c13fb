#include "combat/attachments/inventory_template.h"

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_inventory.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

std::map<PowerupType2D, SpritePtr> LoadAttachmentSprites() {
    std::map<PowerupType2D, SpritePtr> sprites;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        sprites[kind.type] = Sprite::Load(fmt::format(
            "art/fighter/{}_{}", kind.ShowsMountRenderer() ? "Mount" : "GunGrip", AttachmentKinds::NameOf(kind.type)));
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
