#pragma once

#include <optional>
#include <span>

#include "combat/attachments/attachment_slot.h"
#include "engine/math/vec2.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

enum class AttachmentColliderRole2D {
    PhysicalHull,    ///< has a collider of its own, on its mount
    GripReplacement, ///< a magazine, which takes the place of the grip's sprite and collider
};

/// Where a kind of attachment goes, and what it is like as armour.
struct AttachmentColliderProfile2D {
    PowerupType2D type;
    AttachmentSlot2D slot;
    AttachmentColliderRole2D role;
    /// The box that the sprite's outline is fitted to, in the mount's units.
    Vec2 alphaBoundsSize, alphaBoundsOffset;
    /// The hits that it takes to knock it off.
    int durability = 1;
    bool blocksBullets = true;
    bool dedicatedColliderIsTrigger = false;

    constexpr bool UsesDedicatedCollider() const { return role == AttachmentColliderRole2D::PhysicalHull; }
    constexpr bool UsesVisibleGripCollider() const { return role == AttachmentColliderRole2D::GripReplacement; }
    constexpr bool ShowsMountRenderer() const { return !UsesVisibleGripCollider(); }
};

namespace AttachmentColliderProfiles2D {

/// One for each kind.
std::span<const AttachmentColliderProfile2D> All();
std::optional<AttachmentColliderProfile2D> TryGet(PowerupType2D type);
/// Throws std::out_of_range for a value that names no kind.
AttachmentColliderProfile2D Get(PowerupType2D type);

} // namespace AttachmentColliderProfiles2D
} // namespace Wexmoral::TwoD
