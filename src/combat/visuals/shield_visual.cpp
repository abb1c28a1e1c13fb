/*
 * Draws a shield by writing colours, amounts and world geometry into the gun's body material.
 * SetState stores the reported state and refreshes the resting values, while a break, an impact or
 * an acquisition runs as a routine that writes its own amounts frame by frame. `effect` tells the
 * two sides apart, so that a state report does not overwrite a hit's colours. The routines finish
 * through EndEffect, which zeroes the effect amounts and falls back to the state last reported.
 */
#include "combat/visuals/shield_visual.h"

#include "combat/visuals/player_visual.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float FillWhileBreaking = 0.16f;
constexpr float ShortestBreak = 0.02f;
constexpr float ShortestEffect = 0.08f;
constexpr float ShortestGun = 0.1f;

struct ShieldTuning {
    float alpha = 1, flow = 1, pulse = 1, breakAlpha = 1;
};

ShieldTuning globalTuning;

/// A gold shield would not show on such a gun.
bool IsYellowFamily(Color color) {
    const Hsv hsv = color.ToHsv();
    return hsv.value > 0.58f && hsv.saturation > 0.38f && hsv.hue >= 0.08f && hsv.hue <= 0.38f;
}

struct Span {
    float low, high;
};

/// What the gun's visible sprites cover along an axis.
Span ExtentAlong(const PlayerVisual2D& visual, Vec2 axis) {
    // Starts inside out, so the first visible part sets both ends, and a gun with no visible part
    // is recognised below by low > high.
    Span span{Infinity, -Infinity};
    for (const SpriteRenderer* part : visual.Parts()) {
        if (!part->IsActiveAndEnabled()) continue;
        const Rect bounds = part->WorldBounds();
        const float center = Dot(axis, bounds.Center());
        // Half the length of the box's shadow on the axis: with an axis of (0.6, 0.8) and half
        // sizes of (1, 0.5) it is 0.6 + 0.4 = 1.
        const float reach = Dot(Abs(axis), bounds.HalfSize());
        span = {std::min(span.low, center - reach), std::max(span.high, center + reach)};
    }
    if (span.low <= span.high) return span;

    const float center = Dot(axis, visual.Object().Position());
    const float reach = std::max(0.5f, 0.7f * std::abs(visual.Object().WorldScale().x));
    return {center - reach, center + reach};
}

/// Runs from 0 to 1 in unscaled time.
class EffectClock {
public:
    // `seconds` must be above zero, since Progress divides by it; the routines below raise short
    // durations to 0.02 or 0.08 first.
    explicit EffectClock(float seconds) : duration(seconds) {}

    float Progress() const { return Clamp01(Time::UnscaledSince(startedAt) / duration); }
    bool Running() const { return Progress() < 1; }

private:
    float duration;
    double startedAt = Time::UnscaledNow();
};

} // namespace

void ShieldVisual2D::SetGlobalVisualTuning(float alphaMultiplier, float flowMultiplier, float pulseMultiplier,
                                           float breakAlphaMultiplier) {
    globalTuning = {Clamp(alphaMultiplier, 0.2f, 3), Clamp(flowMultiplier, 0.2f, 3), Clamp(pulseMultiplier, 0, 3),
                    Clamp(breakAlphaMultiplier, 0.2f, 3)};
}

void ShieldVisual2D::ResetGlobalTuning() {
    globalTuning = {};
}

void ShieldVisual2D::SetState(bool isReady, bool isAdvanced, float rechargeProgress, bool dead) {
    ready = isReady && !dead;
    advanced = isAdvanced;
    progress = dead ? 0 : ready ? 1 : Clamp01(rechargeProgress);
    // A shield lost during its acquire sweep cuts the sweep short, whereas a break or an impact
    // plays on while the shield is not ready. The fields above are set first because both branches
    // end in ShowState, which reads them.
    if (dead || (!ready && effect == Effect::Acquire)) {
        ClearEffects();
    } else {
        ShowState();
    }
}

void ShieldVisual2D::PlayBreak(bool wasAdvanced, Vec2 hitPoint) {
    localHitPoint = Object().InverseTransformPoint(hitPoint);
    Start(Effect::Break, Shatter(LookFor(wasAdvanced)));
}

void ShieldVisual2D::PlayImpact(bool wasAdvanced, Vec2 hitPoint) {
    localHitPoint = Object().InverseTransformPoint(hitPoint);
    Start(Effect::Impact, Ripple(LookFor(wasAdvanced)));
}

void ShieldVisual2D::PlayAcquire() {
    Start(Effect::Acquire, Sweep());
}

void ShieldVisual2D::ClearEffects() {
    routine.Stop();
    EndEffect();
}

Material& ShieldVisual2D::Surface() const {
    return *Object().Get<PlayerVisual2D>()->RuntimeBodyMaterial();
}

ShieldVisual2D::Look ShieldVisual2D::LookFor(bool advancedLook) const {
    constexpr Look Gold{{1.75f, 1.28f, 0.24f}, {0.78f, 1.32f, 2.2f}};
    constexpr Look Blue{{0.42f, 1.55f, 2.25f}, {0.92f, 1.85f, 2.6f}};
    constexpr Look Violet{{1.45f, 0.22f, 2.55f}, {2.1f, 0.62f, 2.95f}};
    if (advancedLook) return Violet;
    return IsYellowFamily(Object().Get<PlayerVisual2D>()->IdentityColor()) ? Blue : Gold;
}

void ShieldVisual2D::Show(const Look& look) {
    Surface().SetColor("_ShieldColor", look.fill);
    Surface().SetColor("_ShieldRimColor", look.rim);
}

void ShieldVisual2D::ShowState() {
    // A break and an impact keep the colours of the shield that was hit.
    if (effect != Effect::Break && effect != Effect::Impact) Show(LookFor(advanced));

    Material& surface = Surface();
    // Without the share for a break, a shield that is not ready would have no fill while it
    // shatters.
    const float fill = ready ? 1 : effect == Effect::Break ? FillWhileBreaking : 0;
    surface.SetFloat("_ShieldAmount", fill * globalTuning.alpha);
    surface.SetFloat("_ShieldReady", ready ? 1 : 0);
    surface.SetFloat("_ShieldProgress", progress);
    surface.SetFloat("_ShieldFlowStrength", ready ? globalTuning.flow : 0);
    surface.SetFloat("_ShieldPulseStrength", ready ? globalTuning.pulse : 0);
}

/// The shader works in the world, so it is told in every frame where the gun lies and where it was hit.
void ShieldVisual2D::FollowGun() {
    const PlayerVisual2D& visual = *Object().Get<PlayerVisual2D>();
    const Vec2 origin = Object().Position();
    // A flipped sprite points the other way, so the axis turns with it and the span is measured
    // from the same end of the gun.
    const Vec2 axis = visual.BodyRenderer().flipX ? -Object().Right() : Object().Right();
    const Span span = ExtentAlong(visual, axis);
    const float length = std::max(span.high - span.low, ShortestGun);

    const Vec2 hit = Object().TransformPoint(localHitPoint);
    const float rippleRadius = Clamp(0.22f * length, 0.34f, 0.62f);
    const float seed = static_cast<float>(InstanceId() % 997) * 0.371f;

    Material& surface = Surface();
    surface.SetVector("_ShieldWorldOrigin", {origin.x, origin.y});
    // With low and 1 / length, a projection p becomes (p - low) / length, from 0 to 1 along the
    // gun: for a span of 2 to 4, p = 3 gives 0.5. The floor on the length keeps the division
    // finite.
    surface.SetVector("_ShieldWorldAxisRange", {axis.x, axis.y, span.low, 1 / length});
    surface.SetVector("_ShieldImpactPoint", {hit.x, hit.y, rippleRadius, seed});
}

void ShieldVisual2D::Start(Effect kind, Routine animation) {
    if (!IsActiveAndEnabled()) return;
    // Has to come before `effect` is set, as it resets that to None. It also stops the previous
    // routine, which would otherwise go on writing its amounts.
    ClearEffects();
    effect = kind;
    routine = StartRoutine(std::move(animation));
}

void ShieldVisual2D::EndEffect() {
    constexpr PropertyId EffectAmounts[] = {"_ShieldBreakAmount", "_ShieldBreakStrength", "_ShieldImpactAmount",
                                            "_ShieldAcquireAmount", "_ShieldAcquireProgress"};
    for (const PropertyId amount : EffectAmounts) Surface().SetFloat(amount, 0);
    effect = Effect::None;
    ShowState();
}

Routine ShieldVisual2D::Shatter(Look look) {
    constexpr float FlareShare = 0.42f;
    Show(look);
    for (const EffectClock clock(std::max(shieldBreakDuration, ShortestBreak)); clock.Running();) {
        const float t = clock.Progress();
        Surface().SetFloat("_ShieldBreakAmount", SmoothStep(t));
        Surface().SetFloat("_ShieldBreakStrength", std::sin(Pi * t) * globalTuning.breakAlpha);
        // Falls from full to zero in the first 42% of the break, about 0.18 seconds at the default
        // duration, while the break strength rises and falls over the whole of it.
        Surface().SetFloat("_ShieldImpactAmount", (1 - SmoothStep(t / FlareShare)) * globalTuning.breakAlpha);
        co_await NextFrame();
    }
    EndEffect();
}

Routine ShieldVisual2D::Ripple(Look look) {
    for (const EffectClock clock(std::max(shieldImpactDuration, ShortestEffect)); clock.Running();) {
        const float t = clock.Progress();
        // The hit shield's colours hold until 70% of the ripple, then blend into the resting ones,
        // half way at t = 0.835. The resting look is looked up anew in each frame, so the blend
        // ends on the colours that are current by then.
        const float recolored = SmoothStep(InverseLerp(0.7f, 0.97f, t));
        const Look resting = LookFor(advanced);
        Show({Lerp(look.fill, resting.fill, recolored), Lerp(look.rim, resting.rim, recolored)});
        Surface().SetFloat("_ShieldImpactAmount", Lerp(0.02f, 0.998f, t));
        co_await NextFrame();
    }
    EndEffect();
}

Routine ShieldVisual2D::Sweep() {
    for (const EffectClock clock(std::max(shieldAcquireDuration, ShortestEffect)); clock.Running();) {
        const float t = clock.Progress();
        const float fadeIn = SmoothStep(InverseLerp(0, 0.1f, t));
        const float fadeOut = SmoothStep(InverseLerp(0.72f, 1, t));
        Surface().SetFloat("_ShieldAcquireProgress", SmoothStep(t));
        Surface().SetFloat("_ShieldAcquireAmount", fadeIn * (1 - fadeOut));
        co_await NextFrame();
    }
    EndEffect();
}

} // namespace Wexmoral::TwoD
