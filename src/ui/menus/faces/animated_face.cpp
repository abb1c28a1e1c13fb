/*
 * Applies an animator's pose to an image: sprite, position, scale and rotation. `Reset` picks the
 * style and restarts the animator, and `Update` must then be called regularly to show the pose for
 * the present time.
 */
#include "ui/menus/faces/animated_face.h"

#include "core/appearance/player_face_art_2d.h"
#include "engine/scene/time.h"

namespace Wexmoral::UI {

AnimatedFace::AnimatedFace(Image& target, int animationSeed)
    : image(target), origin(target.Layout().AnchoredPosition()), seed(animationSeed) {}

void AnimatedFace::Reset(Core::PlayerFaceStyle faceStyle) {
    style = faceStyle;
    animator.Configure(style, Time::UnscaledNow(), seed);
    image->SetEnabled(style != Core::PlayerFaceStyle::None);
    Show({}, 0);
}

void AnimatedFace::Update(float units) {
    Show(animator.Evaluate(Time::UnscaledNow()), units);
}

void AnimatedFace::Show(const Core::PlayerFacePose& pose, float units) const {
    image->sprite = Core::PlayerFaceArt2D::Get(style, pose.expression);
    // Always worked out from the origin, never from the last position, so movement cannot add up
    // to a drift. With 180 units, an offset of 0.1 moves the face by 18.
    image->Layout().SetAnchoredPosition(origin + pose.offset * units);
    image->Object().SetLocalScale(pose.scale);
    image->Object().SetLocalRotation(pose.rotation);
}

} // namespace Wexmoral::UI
