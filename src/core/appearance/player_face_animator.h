#pragma once

#include <cstdint>

#include "core/appearance/player_face.h"
#include "engine/math/vec2.h"

namespace Wexmoral::Core {

/// Which picture a face shows, and how it is moved from its anchor.
struct PlayerFacePose {
    PlayerFaceExpression expression = PlayerFaceExpression::Rest;
    Vec2 offset;
    Vec2 scale = Vec2::One;
    float rotation = 0;
};

/// Makes one face breathe, sway, blink and react. Times are seconds on any one clock; the unscaled one keeps a face
/// alive while the game is paused.
class PlayerFaceAnimator {
public:
    /// Faces with different seeds move out of step.
    void Configure(PlayerFaceStyle value, double now, int seed);

    /// A weaker reaction cannot cut a stronger one short, and a quick repeat does not restart it.
    void React(PlayerFaceReaction value, double now);
    void ClearReaction() { reaction = PlayerFaceReaction::None; }
    PlayerFaceReaction Reaction() const { return reaction; }

    PlayerFacePose Evaluate(double now);

    static float Duration(PlayerFaceReaction value);
    static int Priority(PlayerFaceReaction value);

private:
    /// In 0..1.
    float NextVariation();
    PlayerFacePose IdlePose(double now) const;
    void AddBlink(PlayerFacePose& pose, double now);
    void AddReaction(PlayerFacePose& pose, double now);

    PlayerFaceStyle style = PlayerFaceStyle::None;
    PlayerFaceReaction reaction = PlayerFaceReaction::None;
    double reactionStartedAt = 0;
    double configuredAt = 0;
    double nextBlinkAt = 0;
    float phase = 0; ///< radians
    std::uint32_t visualSeed = 0;
};

} // namespace Wexmoral::Core
