#pragma once

#include <array>

#include "combat/attachments/attachment_slot.h"
#include "engine/base/ref.h"
#include "engine/math/vec2.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class AttachmentInstance2D;
class GunPlayer2D;
class PowerupInventory2D;

/// A gun's three mounts and its grip: their objects, sprites and colliders, on whichever side the gun faces. What goes
/// on them is the inventory's business.
class AttachmentMounts {
public:
    AttachmentMounts(PowerupInventory2D& owner, GunPlayer2D& gun);

    /// Optic, underbarrel, magazine; the empty ones too.
    std::array<AttachmentInstance2D*, 3> All() const;
    // Null when nothing, or something else, is mounted.
    AttachmentInstance2D* In(AttachmentSlot2D slot) const;
    AttachmentInstance2D* Holding(PowerupType2D type) const;

    /// Arms the kind's mount at full durability.
    void Fit(PowerupType2D type);
    void Empty(AttachmentInstance2D& mount);

    bool Mirrored() const { return mirrored; }
    void SetMirrored(bool value);
    bool PresentationVisible() const { return presentationVisible; }
    void SetPresentationVisible(bool visible);
    void SetGripVisible(bool visible);

    /// Brings sprites, colliders and the gun's mass in line with the mounted kinds, their charges and the bunker.
    void Refresh();
    /// Refreshes when the gun has died, come back, or entered or left a bunker.
    void FollowFighter();
    /// In the world: the middle of what shows of a mounted attachment.
    Vec2 CenterOf(const AttachmentInstance2D& mount) const;

private:
    AttachmentInstance2D& CreateMount(const char* name) const;
    bool IsInPlay() const;
    bool IsLive(const AttachmentInstance2D& mount) const;
    void RefreshMount(AttachmentInstance2D& mount) const;
    void RefreshGrip() const;
    void LetGoOfPictures() const;

    // The inventory owns this, and shares its object with the fighter.
    PowerupInventory2D& inventory;
    GunPlayer2D& fighter;
    Ref<AttachmentInstance2D> optic, underbarrel, magazine;
    bool mirrored = false;
    bool presentationVisible = true;
    bool gripVisible = true;
    bool laidOutInPlay = true;
    bool laidOutDead = false;
};

} // namespace Wexmoral::TwoD
