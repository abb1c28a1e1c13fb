#include "combat/attachments/inventory_template.h"

#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

void AddPowerupInventory(SceneObject& fighter, SpriteRenderer& body, SpriteRenderer& grip) {
    auto& inventory = fighter.Add<PowerupInventory2D>();
    inventory.bodyRenderer = body;
    inventory.gripRenderer = grip;
    inventory.baseGripSprite = grip.sprite;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        inventory.attachmentSprites[kind.type] = Sprite::Load(fmt::format(
            "art/fighter/{}_{}", kind.ShowsMountRenderer() ? "Mount" : "GunGrip", AttachmentKinds::NameOf(kind.type)));
    }
}

} // namespace Wexmoral::TwoD
