/*
 * Draws a gun from body, grip and face images, scaled as one to fit the room on its card. Create
 * fixes the scale and the offset, which Show applies to each image. The face is evaluated anew at
 * each update, while Nudge moves the whole element, so the parts stay together.
 */
#include "ui/menus/selection/ready_gun_preview.h"

#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "engine/scene/time.h"
#include "ui/foundation/widgets.h"
#include "ui/screens/campaign_selection_catalog.h"

namespace Wexmoral::UI {
namespace {

using Core::CampaignAttachmentLayoutConfig::GripLocalPosition;
using Core::CampaignAttachmentLayoutConfig::GripScale;

constexpr Vec2 FaceAnchor{0.06f, 0.12f};
constexpr float NudgeOutDuration = 0.06f, NudgeBackDuration = 0.16f;
constexpr float NudgeScale = 1.025f;

Rect GunBounds(const CampaignSelectionCatalog& catalog) {
    const Rect body = catalog.loadoutBody ? catalog.loadoutBody->Bounds() : Rect::FromCenter({}, Vec2::One);
    // The grip can stick out of the body, so it counts towards the bounds that are fitted and
    // centred.
    if (!catalog.loadoutGrip) return body;
    return body.Including(Rect::FromCenter(GripLocalPosition, catalog.loadoutGrip->Size() * GripScale));
}

} // namespace

ReadyGunPreview& ReadyGunPreview::Create(UiRect& parent, const CampaignSelectionCatalog& catalog, Vec2 room) {
    ReadyGunPreview& gun = Widgets::CreateRect(parent, "Art", {}).Add<ReadyGunPreview>();
    const Rect bounds = GunBounds(catalog);
    // A sprite without width or height still gives a finite scale.
    constexpr float Thinnest = 0.001f;
    // The tighter side decides: a gun of 2 x 1 in a room of 382 x 150 gets min(191, 150) = 150
    // canvas units to one of its own.
    gun.units = std::min(room.x / std::max(bounds.width, Thinnest), room.y / std::max(bounds.height, Thinnest));
    gun.drawOffset = bounds.Center() * -gun.units;
    gun.body = Widgets::CreateImage(gun, "GunBody", {});
    gun.grip = Widgets::CreateImage(gun, "GunGrip", {});
    gun.face = Widgets::CreateImage(gun, "GunFace", {});
    gun.Show(*gun.body, catalog.loadoutBody, {});
    gun.Show(*gun.grip, catalog.loadoutGrip, GripLocalPosition, GripScale);
    gun.AnimateFace();
    return gun;
}

void ReadyGunPreview::Show(Image& image, SpritePtr sprite, Vec2 point, float scale) const {
    image.SetEnabled(sprite != nullptr);
    if (sprite) image.Layout().Place(drawOffset + point * units, sprite->Size() * (scale * units));
    image.sprite = std::move(sprite);
}

void ReadyGunPreview::SetFace(Core::PlayerFaceStyle style, int seed) {
    // Configures the animator just when the style differs; card refreshes call this repeatedly,
    // and the idle motion would otherwise start over.
    if (std::exchange(faceStyle, style) != style) animator.Configure(style, Time::UnscaledNow(), seed);
    AnimateFace();
}

void ReadyGunPreview::AnimateFace() {
    const Core::PlayerFacePose pose = animator.Evaluate(Time::UnscaledNow());
    // Without a body there is nothing to carry a face, so null hides it.
    Show(*face, body->sprite ? Core::PlayerFaceArt2D::Get(faceStyle, pose.expression) : nullptr,
         FaceAnchor + pose.offset);
    face->Object().SetLocalScale(pose.scale);
    face->Object().SetLocalRotation(pose.rotation);
}

void ReadyGunPreview::Nudge(float distance) {
    // The targets below are absolute, so nudges in quick succession still end at the origin with a
    // scale of 1.
    nudge.Kill();
    nudge = Tween::Sequence()
                .Append(TweenAnchoredPosition(Layout(), {distance, 0}, NudgeOutDuration).Eased(Ease::OutSine))
                .Join(TweenScale(Object(), NudgeScale, NudgeOutDuration).Eased(Ease::OutSine))
                .Append(TweenAnchoredPosition(Layout(), {}, NudgeBackDuration).Eased(Ease::OutCubic))
                .Join(TweenScale(Object(), 1, NudgeBackDuration).Eased(Ease::OutCubic))
                .Unscaled()
                .OwnedBy(this);
}

void ReadyGunPreview::CancelNudge() {
    nudge.Kill(true);
}

} // namespace Wexmoral::UI
