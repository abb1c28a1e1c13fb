/*
 * Draws the gun from separate images and derives one scale from the body, so that the parts keep
 * their places and proportions on it. ApplyWeaponPreview reads the equipped parts and lays
 * everything out again, while the swap feedback only adds motion. A swap needs an order:
 * CapturePart while the old part is still drawn, then the loadout change and ApplyWeaponPreview,
 * then PlaySwap, which takes the new part from the slot's image.
 */
#include "ui/screens/loadout/gun_preview.h"

#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_loadout_config.h"

namespace Wexmoral::UI {
namespace {

namespace Mounts = Core::CampaignAttachmentLayoutConfig;
using Slot = Core::CampaignAttachmentSlot;

constexpr Placement BodyPlacement{.size{500, 280}, .position{0, -8}};
// Where the others rest until they show something; then the body's scale and their mounts place them.
constexpr Placement GripPlacement{.size{250, 250}, .position{-85, -48}};
constexpr Placement UnderbarrelPlacement{.size{270, 135}, .position{108, 0}};
constexpr Placement ModulePlacement{.size{250, 125}, .position{20, 76}};
/// For anything that asks when there is no body to measure.
constexpr float FallbackPixelsPerUnit = 500;
constexpr Mounts::Mount FaceMount{Core::PlayerFaceArt2D::LocalPosition, 1};

constexpr float DismissDuration = 0.16f;
constexpr float RevealDuration = 0.25f, RevealScale = 0.88f;
constexpr float BodyPulse = 0.018f, BodyPulseDuration = 0.2f;

/// The way that a slot's part comes off.
constexpr Vec2 SlideOffset(Slot slot) {
    return slot == Slot::Magazine ? Vec2{0, -22} : slot == Slot::Module ? Vec2{0, 20} : Vec2{26, 0};
}

} // namespace

GunPreview::GunPreview(UiRect& parent, const GunSprites& gunSprites)
    : sprites(gunSprites),
      body(Widgets::CreateIcon(parent, "CurrentGunSprite", BodyPlacement, {})),
      grip(Widgets::CreateIcon(parent, "CurrentGripSprite", GripPlacement, {})),
      underbarrel(Widgets::CreateIcon(parent, "CurrentUnderbarrelSprite", UnderbarrelPlacement, {})),
      module(Widgets::CreateIcon(parent, "CurrentModuleSprite", ModulePlacement, {})),
      face(Widgets::CreateIcon(parent, "CurrentFaceSprite", {}, {})) {
    ApplyWeaponPreview();
}

void GunPreview::ApplyWeaponPreview() {
    // Motion ends first, or a slide still running could move a part away from the place it gets
    // below.
    ResetFeedback();
    body->sprite = sprites.body;
    body->SetEnabled(sprites.body != nullptr);
    ShowOnBody(*grip, sprites.GripPreviewSpriteForLoadout(), {Mounts::GripLocalPosition, Mounts::GripScale});
    for (const Slot slot : {Slot::Module, Slot::Underbarrel}) {
        const auto type = Core::CampaignLoadoutConfig::GetEquipped(slot);
        // A type without a mount gets a default one, which does no harm for an empty slot: its
        // sprite is null, so the image is hidden before the mount is used.
        ShowOnBody(ImageFor(slot), sprites.PreviewSpriteFor(type), Mounts::TryGetMount(type).value_or(Mounts::Mount{}));
    }
    RefreshFacePreview();
}

void GunPreview::RefreshFacePreview() {
    ShowOnBody(*face, Core::PlayerFaceArt2D::Get(Core::PlayerCosmeticConfig::SelectedFace()), FaceMount);
}

void GunPreview::ShowOnBody(Image& image, SpritePtr sprite, Mounts::Mount mount) const {
    image.sprite = std::move(sprite);
    // Without a body there is nothing to hang a part on, so the part is hidden even if it has a
    // sprite.
    image.SetEnabled(image.sprite && sprites.body);
    if (!image.Enabled()) return;
    const float scale = WeaponPreviewPixelsPerUnit();
    // Mount positions are in world units from the body's centre. At 400 pixels per unit, a mount
    // at (0.1, 0.05) lands at (0 + 40, -8 + 20) = (40, 12).
    image.Layout().Place(BodyPlacement.position + mount.localPosition * scale,
                         SpriteWorldSize(image.sprite, scale) * mount.scale);
}

Vec2 GunPreview::SpriteWorldSize(const SpritePtr& sprite, float scale) {
    return sprite && sprite->pixelsPerUnit > 0 ? sprite->Size() * scale : Vec2{};
}

float GunPreview::WeaponPreviewPixelsPerUnit() const {
    const Vec2 body = SpriteWorldSize(sprites.body, 1);
    if (body.x <= 0 || body.y <= 0) return FallbackPixelsPerUnit;
    const Vec2 fit = BodyPlacement.size / body;
    // The smaller ratio keeps the whole body inside its frame. A body of 1.25 by 0.5 units gives
    // 400 and 560, so 400 wins and it is drawn 500 by 200.
    return std::min(fit.x, fit.y);
}

Image& GunPreview::ImageFor(Slot slot) const {
    // A magazine has no image of its own: it shares the grip's, since its sprite replaces the
    // grip.
    return slot == Slot::Magazine ? *grip : slot == Slot::Module ? *module : *underbarrel;
}

GunPreview::Part GunPreview::CapturePart(Slot slot) {
    // Ending the motion first makes sure that a part caught in the middle of a slide is captured
    // at rest.
    ResetFeedback();
    const Image& image = ImageFor(slot);
    if (!image.Enabled()) return {};
    return {image.sprite, {.size = image.Layout().Size(), .position = image.Layout().AnchoredPosition()}};
}

void GunPreview::PlaySwap(Slot slot, const Part& outgoing) {
    ResetFeedback();
    const Vec2 offset = SlideOffset(slot);
    if (outgoing.sprite) {
        // Created beside the body under the same parent, so that the captured placement means the
        // same spot.
        detached = Widgets::CreateIcon(*body->Object().Parent(), "DetachedAttachmentFeedback", outgoing.placement,
                                       outgoing.sprite);
        // The callback holds its own reference, so it destroys this image even if the member has
        // come to refer to a later one.
        UiMotion::DismissGraphic(*detached, outgoing.placement.position, offset, DismissDuration, {},
                                 [copy = detached] { copy->Object().Destroy(); });
    }
    if (Image& incoming = ImageFor(slot); incoming.Enabled()) {
        UiMotion::RevealGraphic(incoming, incoming.Layout().AnchoredPosition(), offset, RevealDuration, RevealScale);
    }
    UiMotion::Pulse(body->Layout(), BodyPulse, BodyPulseDuration);
}

void GunPreview::ResetFeedback() {
    if (detached) detached->Object().DestroyImmediately();
    // The face is left out because PlaySwap never moves it.
    for (const Image* image : {body, grip, underbarrel, module}) UiMotion::Kill(&image->Layout());
}

} // namespace Wexmoral::UI
