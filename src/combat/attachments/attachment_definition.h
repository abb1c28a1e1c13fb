#pragma once

#include "combat/attachments/attachment_slot.h"
#include "engine/render/sprite.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

enum class AttachmentFireMode2D { Passive, ExtraBurst, FireRateModifier };

/// An attachment as an enemy archetype lists it. Combat itself goes by `AttachmentColliderProfiles2D`.
struct AttachmentDefinition2D {
    PowerupType2D powerupType{};
    AttachmentSlot2D slot{};
    AttachmentFireMode2D fireMode{};
    SpritePtr sprite;
    Vec2 mountPosition, muzzleLocalPosition;
    Vec2 hitboxSize{0.5f, 0.25f};
    int durability = 1;
    int uses = 1;
    bool blocksBullets = true;

    int Durability() const { return std::max(durability, 1); }
    int Uses() const { return std::max(uses, 0); }
};

} // namespace Wexmoral::TwoD
