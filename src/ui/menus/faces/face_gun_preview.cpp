/*
 * Shows a gun body with its grip and an animated face, all sized by one scale taken from how the
 * body sprite fits its box. Call `SetSprites` before `Place`, because `Place` measures the
 * sprites, and `Place` before the motions, because it stops any that are running. The pop moves a
 * holder around the face while the animator moves the expression inside it, so the two never write
 * to the same rect.
 */
#include "ui/menus/faces/face_gun_preview.h"

#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

namespace Art = Core::PlayerFaceArt2D;
namespace Mounts = Core::CampaignAttachmentLayoutConfig;

constexpr Vec2 PreviewSize{720, 470};
constexpr int FaceSeed = 701;

// World units.
constexpr Vec2 FaceSize{Art::Width / Art::PixelsPerUnit, Art::Height / Art::PixelsPerUnit};

constexpr Vec2 IntroOffset{-20, 0};
constexpr float IntroDuration = 0.32f, IntroDelay = 0.04f;
constexpr Vec2 PopOffset{0, -4};
constexpr float PopDuration = 0.18f;
constexpr float PulseAmount = 0.018f, PulseDuration = 0.2f;

Vec2 SpriteSize(const Image& image) {
    return image.sprite ? image.sprite->Size() : Vec2{};
}

} // namespace

FaceGunPreview::FaceGunPreview(UiRect& parent)
    : root(Widgets::CreateRect(parent, "FaceGunPreview", {.size = PreviewSize})),
      body(Widgets::CreateIcon(*root, "FaceGunBody", {}, nullptr)),
      grip(Widgets::CreateIcon(*root, "FaceGunGrip", {}, nullptr)),
      faceReveal(Widgets::CreateRect(*root, "FaceExpressionReveal", {})) {
    Image& expression = Widgets::CreateIcon(*faceReveal, "FaceGunExpression", {}, nullptr);
    // Comes before `AnimatedFace`, which takes the present position as the face's resting place.
    expression.Layout().Stretch();
    face = AnimatedFace(expression, FaceSeed);
}

void FaceGunPreview::SetSprites(SpritePtr bodySprite, SpritePtr gripSprite) {
    // The pointers are tested before they are moved from below. After the moves they would be null
    // and hide everything.
    body->SetEnabled(bodySprite != nullptr);
    grip->SetEnabled(bodySprite && gripSprite);
    faceReveal->Object().SetActive(bodySprite != nullptr);
    body->sprite = std::move(bodySprite);
    grip->sprite = std::move(gripSprite);
}

void FaceGunPreview::Place(Vec2 position, Vec2 bodySize) {
    // A motion still running would carry the rects back towards their old places.
    StopMotion();
    const Vec2 gunSize = SpriteSize(*body);
    // The smaller ratio is the scale at which the whole body fits: a sprite of 2 by 1 in a box of
    // 570 by 310 gives min(285, 310) = 285. Without a sprite there is nothing to measure, and 1
    // avoids dividing by zero.
    units = gunSize.x > 0 && gunSize.y > 0 ? std::min(bodySize.x / gunSize.x, bodySize.y / gunSize.y) : 1;

    root->SetAnchoredPosition(position);
    // The box may have another shape than the sprite. The icon keeps its aspect, so the body is
    // drawn at `units`, the same scale that the grip and the face use.
    body->Layout().SetSizeDelta(bodySize);
    grip->Layout().Place(Mounts::GripLocalPosition * units, SpriteSize(*grip) * Mounts::GripScale * units);
    faceReveal->Place(Art::LocalPosition * units, FaceSize * units);
}

void FaceGunPreview::PlayIntro() const {
    UiMotion::PlayContentIntro(*root, IntroOffset, IntroDuration, IntroDelay);
}

void FaceGunPreview::PlayPick() const {
    // The resting position must match the one set in `Place`, or the pop would end with the face
    // off its mount.
    UiMotion::RefreshContent(*faceReveal, &UiMotion::EnsureCanvasGroup(faceReveal->Object()),
                             Art::LocalPosition * units, PopOffset, PopDuration);
    UiMotion::Pulse(*root, PulseAmount, PulseDuration);
}

void FaceGunPreview::StopMotion() const {
    UiMotion::Kill(root);
    UiMotion::Kill(faceReveal);
}

} // namespace Wexmoral::UI
