/*
 * Turns a face's style, a clock and the latest combat reaction into a pose for each frame.
 * Configure comes first: it sets the style, the random sequence and the first blink. React then
 * records at most one current reaction, and Evaluate layers idle motion, blink and reaction in
 * that order. Evaluate also schedules blinks and ends finished reactions, so it changes state and
 * needs times that move forward.
 */
#include "core/appearance/player_face_animator.h"

namespace Wexmoral::Core {
namespace {

using Style = PlayerFaceStyle;

struct Temperament {
    float amplitude = 1;
    float breathSpeed = 1.45f; ///< radians a second
    float swayDegrees = 0.35f;
    float blinkSeconds = 0.13f;
    float blinkInterval = 3.4f;
};

Temperament TemperamentOf(Style style) {
    switch (style) {
        case Style::Focused: return {.amplitude = 0.45f, .breathSpeed = 1.05f};
        case Style::Wink: return {.swayDegrees = 1.4f};
        case Style::Sleepy: return {.breathSpeed = 0.72f, .blinkSeconds = 0.2f, .blinkInterval = 4.4f};
        case Style::Surprised: return {.blinkInterval = 2.7f};
        default: return {};
    }
}

// During lockSeconds a reaction of lower priority is turned away. The motion itself runs on for
// the whole duration, so its tail can be interrupted by anything.
struct ReactionRule {
    float lockSeconds = 0;
    int priority = 0;
    float duration = 0;
    PlayerFaceExpression expression = PlayerFaceExpression::Rest;
};

ReactionRule RuleOf(PlayerFaceReaction reaction) {
    switch (reaction) {
        case PlayerFaceReaction::Fired: return {0.10f, 1, 0.22f, PlayerFaceExpression::Firing};
        case PlayerFaceReaction::Hit: return {0.44f, 2, 0.56f, PlayerFaceExpression::Proud};
        case PlayerFaceReaction::Hurt: return {0.52f, 3, 0.64f, PlayerFaceExpression::Hurt};
        case PlayerFaceReaction::Clash: return {0.36f, 2, 0.48f, PlayerFaceExpression::Clash};
        default: return {};
    }
}

/// What a reaction adds to the pose at its height.
struct Motion {
    Vec2 offset;
    Vec2 stretch;
    float rotation = 0;
};

// Hurt shakes by sine waves of 64 and 46 radians a second, about 10 and 7 swings, so its sideways
// shift and its tilt do not move together.
Motion MotionOf(PlayerFaceReaction reaction, Style style, float elapsed) {
    switch (reaction) {
        case PlayerFaceReaction::Fired: return {{-0.003f, 0}, {0.025f, -0.04f}};
        case PlayerFaceReaction::Hit: return {{0, 0.006f}, {0.045f, 0.055f}, style == Style::Wink ? -3.0f : -1.0f};
        case PlayerFaceReaction::Hurt:
            return {{0.006f * std::sin(64 * elapsed), -0.003f}, {0.065f, -0.13f}, 2 * std::sin(46 * elapsed)};
        case PlayerFaceReaction::Clash:
            return {{0, -0.004f}, {-0.025f, 0.07f}, style == Style::Surprised ? 1.5f : 0.5f};
        default: return {};
    }
}

constexpr Vec2 BreathStretch{0.008f, -0.012f};
constexpr Vec2 IdleDrift{0.0032f, 0.0018f}; ///< sideways with the sway, upwards with the breath

constexpr float FirstBlinkDelay = 1.8f;
constexpr float FirstBlinkSpread = 2.3f;
constexpr float BlinkSpread = 1.3f;
constexpr float BlinkSquash = 0.045f;

constexpr float RepeatGuardSeconds = 0.16f;
constexpr float RiseSeconds = 0.045f;
constexpr float FallStartFraction = 0.42f;
/// The eyes are back to normal this long before the motion ends.
constexpr float SettleSeconds = 0.08f;

// A start that lies in the future counts as zero seconds ago.
float SecondsSince(double start, double now) {
    return static_cast<float>(std::max(now - start, 0.0));
}

} // namespace

void PlayerFaceAnimator::Configure(PlayerFaceStyle value, double now, int seed) {
    style = value;
    visualSeed = static_cast<std::uint32_t>(seed) * 747796405u + 2891336453u;
    configuredAt = now;
    phase = NextVariation() * Tau;
    // The first blink falls between 1.8 and 4.1 seconds from now. The phase has already used one
    // variation, so swapping these two draws would change both for a given seed.
    nextBlinkAt = now + FirstBlinkDelay + NextVariation() * FirstBlinkSpread;
    ClearReaction();
}

void PlayerFaceAnimator::React(PlayerFaceReaction value, double now) {
    if (value == PlayerFaceReaction::None || style == Style::None) return;
    const float elapsed = SecondsSince(reactionStartedAt, now);
    if (value == reaction && elapsed < RepeatGuardSeconds) return;
    // A shot 0.3 seconds after Hurt is ignored, since 0.3 is below 0.52 and priority 1 is below 3;
    // at 0.55 it replaces Hurt. Hit and Clash are equal and replace each other at once. With no
    // current reaction the lock is 0 and blocks nothing.
    if (elapsed < RuleOf(reaction).lockSeconds && Priority(value) < Priority(reaction)) return;
    reaction = value;
    reactionStartedAt = now;
}

PlayerFacePose PlayerFaceAnimator::Evaluate(double now) {
    if (style == Style::None) return {};
    PlayerFacePose pose = IdlePose(now);
    // The blink goes before the reaction, whose expression then overwrites it.
    AddBlink(pose, now);
    AddReaction(pose, now);
    return pose;
}

float PlayerFaceAnimator::Duration(PlayerFaceReaction value) {
    return RuleOf(value).duration;
}
int PlayerFaceAnimator::Priority(PlayerFaceReaction value) {
    return RuleOf(value).priority;
}

float PlayerFaceAnimator::NextVariation() {
    // The unsigned product wraps at 32 bits by design. The low 16 bits are divided by 65535, so
    // both 0 and 1 can come out.
    visualSeed = visualSeed * 1664525u + 1013904223u;
    return static_cast<float>(visualSeed & 0xFFFF) / 0xFFFF;
}

PlayerFacePose PlayerFaceAnimator::IdlePose(double now) const {
    const Temperament temperament = TemperamentOf(style);
    const float t = SecondsSince(configuredAt, now);
    const float breath = std::sin(phase + temperament.breathSpeed * t);
    // Two slow waves, so that the sway never seems to repeat.
    const float sway = std::sin(phase + 0.48f * t) * std::sin(0.7f * phase + 0.21f * t);
    return {.offset = IdleDrift * Vec2{sway, breath} * temperament.amplitude,
            .scale = Vec2::One + BreathStretch * breath * temperament.amplitude,
            .rotation = temperament.swayDegrees * sway};
}

void PlayerFaceAnimator::AddBlink(PlayerFacePose& pose, double now) {
    if (now < nextBlinkAt) return;
    const Temperament temperament = TemperamentOf(style);
    const float progress = SecondsSince(nextBlinkAt, now) / temperament.blinkSeconds;
    if (progress >= 1) {
        // Counting from now rather than from the missed time means that a long gap between calls
        // is not followed by a burst of blinks. By default the next one comes 3.4 to 4.7 seconds
        // later.
        nextBlinkAt = now + temperament.blinkInterval + NextVariation() * BlinkSpread;
        return;
    }
    pose.expression = PlayerFaceExpression::Blink;
    pose.scale.y *= 1 - BlinkSquash * std::sin(Pi * progress);
}

void PlayerFaceAnimator::AddReaction(PlayerFacePose& pose, double now) {
    const ReactionRule rule = RuleOf(reaction);
    const float elapsed = SecondsSince(reactionStartedAt, now);
    // No reaction has a duration of 0, so it also leaves here, before the divisions and the pose
    // are touched.
    if (elapsed >= rule.duration) return ClearReaction();
    if (elapsed < rule.duration - SettleSeconds) pose.expression = rule.expression;

    // Hurt lasts 0.64 seconds: it rises for 0.045, begins to fade at about 0.27 and drops its
    // expression at 0.56, while the motion dies out over the last 0.08.
    const float fall = InverseLerp(FallStartFraction * rule.duration, rule.duration, elapsed);
    const float strength = SmoothStep(elapsed / RiseSeconds) * (1 - SmoothStep(fall));
    const Motion motion = MotionOf(reaction, style, elapsed);
    pose.offset += motion.offset * strength;
    pose.scale += motion.stretch * strength;
    pose.rotation += motion.rotation * strength;
}

} // namespace Wexmoral::Core
