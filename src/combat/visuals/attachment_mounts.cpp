/*
 * Manages a gun's optic, underbarrel and magazine mounts, along with the look of its grip.
 * Fitting, emptying, mirroring and visibility changes each store their state and then run one full
 * refresh, which derives pictures, places and colliders anew from that state and the fighter's.
 * Death, revival and bunker mounting are noticed by comparing the fighter with what the last
 * refresh recorded. A magazine has no picture of its own place: while live, it lends its sprite to
 * the grip.
 */
#include "combat/visuals/attachment_mounts.h"

#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/weapon.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

namespace Layout = Core::CampaignAttachmentLayoutConfig;

constexpr int GripOrder = 5;
constexpr int MountOrder = 6;

// Mirroring negates x and flips the sprite, so (0.3, 0.1) becomes (-0.3, 0.1) while the scale
// keeps its sign.
void Place(SpriteRenderer& part, Layout::Mount place, bool mirrored) {
    part.Object().SetLocalPosition(place.localPosition * Vec2{mirrored ? -1.0f : 1.0f, 1});
    part.Object().SetLocalScale(place.scale);
    part.flipX = mirrored;
}

} // namespace

// CreateMount uses `fighter`, so that member has to be initialised before the three mounts.
AttachmentMounts::AttachmentMounts(PowerupInventory2D& owner, GunPlayer2D& gun)
    : inventory(owner),
      fighter(gun),
      optic(CreateMount("Plugin_Optic")),
      underbarrel(CreateMount("Plugin_Underbarrel")),
      magazine(CreateMount("Plugin_Magazine")) {
    inventory.gripRenderer->sortingOrder = GripOrder;
    fighter.Object().Get<PlayerVisual2D>()->RegisterPart(*inventory.gripRenderer);
}

// The mount starts inactive with its collider off, so an unfitted one neither shows nor blocks; a
// refresh turns it on once something live is fitted.
AttachmentInstance2D& AttachmentMounts::CreateMount(const char* name) const {
    SceneObject& mount = SceneObject::CreateInactive(name, &fighter.Object());
    mount.SetLayer(fighter.Object().Layer());
    fighter.Object().Get<PlayerVisual2D>()->RegisterPart(mount.Add<SpriteRenderer>(nullptr, MountOrder));
    mount.Add<PolygonCollider>().SetEnabled(false);
    return mount.Add<AttachmentInstance2D>();
}

std::array<AttachmentInstance2D*, 3> AttachmentMounts::All() const {
    return {optic, underbarrel, magazine};
}

// Compares only mounted ones, so an empty mount is never returned; the result is null if the slot
// is free.
AttachmentInstance2D* AttachmentMounts::In(AttachmentSlot2D slot) const {
    for (AttachmentInstance2D* mount : All()) {
        if (mount->IsMounted() && mount->Slot() == slot) return mount;
    }
    return nullptr;
}

AttachmentInstance2D* AttachmentMounts::Holding(PowerupType2D type) const {
    for (AttachmentInstance2D* mount : All()) {
        if (mount->IsMounted() && mount->Type() == type) return mount;
    }
    return nullptr;
}

void AttachmentMounts::Fit(PowerupType2D type) {
    const AttachmentColliderProfile2D profile = AttachmentColliderProfiles2D::Get(type);
    // A slot that is neither optic nor underbarrel goes to the magazine mount. Whatever the chosen
    // mount held before is replaced.
    AttachmentInstance2D& mount = profile.slot == AttachmentSlot2D::Optic         ? *optic
                                  : profile.slot == AttachmentSlot2D::Underbarrel ? *underbarrel
                                                                                  : *magazine;
    mount.Renderer().sprite = inventory.GetAttachmentPreviewSprite(type);
    mount.InitializeMounted(inventory, profile);
    // Has to come last, as the refresh reads the type and mounted state just set.
    Refresh();
}

void AttachmentMounts::Empty(AttachmentInstance2D& mount) {
    mount.Renderer().sprite = nullptr;
    mount.ClearMounted();
    Refresh();
}

void AttachmentMounts::SetMirrored(bool value) {
    mirrored = value;
    Refresh();
}

void AttachmentMounts::SetPresentationVisible(bool visible) {
    presentationVisible = visible;
    Refresh();
}

void AttachmentMounts::SetGripVisible(bool visible) {
    gripVisible = visible;
    Refresh();
}

void AttachmentMounts::Refresh() {
    // Both are recorded before the early return for a dead gun; otherwise FollowFighter would see
    // a difference on each call and refresh again and again.
    laidOutInPlay = IsInPlay();
    laidOutDead = fighter.Health().IsDead();
    // A dead gun has broken apart, and nothing of it may show or be solid again until it is revived: meanwhile it
    // holds none of its attachments' pictures, which a match gives back once no live gun holds their kinds.
    if (laidOutDead) return LetGoOfPictures();
    // The mounts go before the grip, since the grip may borrow the magazine's picture, which
    // RefreshMount restores after a revival.
    for (AttachmentInstance2D* mount : All()) RefreshMount(*mount);
    RefreshGrip();
    fighter.RestoreBaseBodyMassProperties();
}

void AttachmentMounts::FollowFighter() {
    // Both comparisons are needed: a gun in a bunker is already out of play, so its death there
    // changes only the second.
    if (IsInPlay() != laidOutInPlay || fighter.Health().IsDead() != laidOutDead) Refresh();
}

void AttachmentMounts::LetGoOfPictures() const {
    for (AttachmentInstance2D* mount : All()) mount->Renderer().sprite = nullptr;
    inventory.gripRenderer->sprite = inventory.baseGripSprite;
}

bool AttachmentMounts::IsInPlay() const {
    return !fighter.Health().IsDead() && !fighter.IsBunkerMounted();
}

// Passive kinds are live as long as they are mounted, the others only while they have uses left. A
// spent attachment thus stays mounted but is neither shown nor solid.
bool AttachmentMounts::IsLive(const AttachmentInstance2D& mount) const {
    return mount.IsMounted() &&
           (AttachmentKinds::IsPassive(mount.Type()) || fighter.Weapon().GetRemainingUses(mount.Type()) > 0);
}

void AttachmentMounts::RefreshMount(AttachmentInstance2D& mount) const {
    if (mount.IsMounted()) {
        // Revived, as a gun that died let go of it.
        if (!mount.Renderer().sprite) mount.Renderer().sprite = inventory.GetAttachmentPreviewSprite(mount.Type());
        // Both results are dereferenced directly, so each kind that can be mounted needs a
        // campaign attachment and a place in the layout.
        const auto saved = AttachmentKinds::TryConvertPowerupToCampaignAttachment(mount.Type());
        Place(mount.Renderer(), *Layout::TryGetMount(*saved), mirrored);
    }
    const bool live = IsLive(mount);
    const bool shown = live && presentationVisible && !fighter.IsBunkerMounted();
    // The object follows liveness alone, so hiding the gun leaves a live mount active and switches
    // off just its picture and collider.
    mount.Object().SetActive(live);
    // A mount without a dedicated collider keeps its own renderer off even when it is shown.
    mount.Renderer().SetEnabled(shown && mount.UsesDedicatedCollider());
    mount.SetMountedColliderActive(shown);
}

void AttachmentMounts::RefreshGrip() const {
    SpriteRenderer& grip = *inventory.gripRenderer;
    // When the magazine's uses run out or it is emptied, the next refresh brings back the base
    // grip and its default collider bounds.
    const bool skinned = IsLive(*magazine);
    grip.sprite = skinned ? magazine->Renderer().sprite : inventory.baseGripSprite;
    grip.SetEnabled(gripVisible && !fighter.IsBunkerMounted());
    Place(grip, {Layout::GripLocalPosition, Layout::GripScale}, mirrored);
    if (skinned) {
        const AttachmentColliderProfile2D profile = AttachmentColliderProfiles2D::Get(magazine->Type());
        fighter.RefreshGripColliderFromSprite(profile.alphaBoundsSize, profile.alphaBoundsOffset);
    } else {
        fighter.RefreshGripColliderFromSprite(GunPlayer2D::DefaultGripAlphaBoundsSize,
                                              GunPlayer2D::DefaultGripAlphaBoundsOffset);
    }
}

Vec2 AttachmentMounts::CenterOf(const AttachmentInstance2D& mount) const {
    // The magazine is seen on the grip, so its centre is that of the grip's picture and not of its
    // own mount.
    return &mount == magazine ? inventory.gripRenderer->WorldBounds().Center() : mount.Object().Position();
}

} // namespace Wexmoral::TwoD
