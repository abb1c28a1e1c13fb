#pragma once

#include "core/appearance/player_face_animator.h"
#include "engine/ui/image.h"

namespace Wexmoral::UI {

/// Shows a face on an image, breathing, blinking and reacting on unscaled time.
class AnimatedFace {
public:
    AnimatedFace() = default;
    /// The face moves about the place where the image lies now.
    AnimatedFace(Image& target, int animationSeed);

    /// Starts over, at rest. For None the image is hidden.
    void Reset(Core::PlayerFaceStyle faceStyle);
    void React(Core::PlayerFaceReaction reaction, double time) { animator.React(reaction, time); }
    /// `units` is the canvas units to one world unit of movement.
    void Update(float units);

private:
    void Show(const Core::PlayerFacePose& pose, float units) const;

    Ref<Image> image;
    Vec2 origin;
    int seed = 0;
    Core::PlayerFaceStyle style = Core::PlayerFaceStyle::None;
    Core::PlayerFaceAnimator animator;
};

} // namespace Wexmoral::UI
