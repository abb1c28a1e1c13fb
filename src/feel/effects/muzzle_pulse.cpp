/*
 * Plays a muzzle flash on an existing object: it stretches and fades the sprites and emits a small
 * fan of sparks by hand. Play notes the object's current scale and sprite colours, and each later
 * frame is worked out from those notes. OnLateUpdate runs the frames until the sparks' duration is
 * over, then clears the sparks and goes idle without destroying the object, which can thus be
 * played again.
 */
#include "feel/effects/muzzle_pulse.h"

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

// Shorter than the duration of both fans, so the flash has reached its last frame before the pulse
// stops.
constexpr float FlashDuration = 0.16f;
// Equal to the wide fan's count. A fan with more sparks needs a higher limit.
constexpr std::size_t MaxSparkCount = 8;
/// The flash's scale at which the sparks have their nominal speed and size.
constexpr float NominalFlashScale = 0.62f;

struct Range {
    float min, max;

    float At(float t) const { return Lerp(min, max, t); }
};

// Angles are in degrees to either side of the muzzle's direction. Each range is read at the
// spark's variation, and the duration, in seconds, has to cover the longest spark lifetime.
struct Fan {
    int count;
    float halfAngle;
    float offset; ///< ahead of the muzzle
    Range speed, lifetime, size;
    float whitening, alpha;
    float lengthScale, velocityScale;
    float duration;
};

// clang-format off
constexpr Fan CompactFan{.count = 4, .halfAngle = 17, .offset = 0.07f,
                         .speed = {4.2f, 6}, .lifetime = {0.125f, 0.165f}, .size = {0.075f, 0.105f},
                         .whitening = 0.3f, .alpha = 0.85f,
                         .lengthScale = 1.6f, .velocityScale = 0.018f, .duration = 0.18f};
constexpr Fan WideFan{.count = 8, .halfAngle = 28, .offset = 0.1f,
                      .speed = {6, 8.8f}, .lifetime = {0.145f, 0.185f}, .size = {0.13f, 0.18f},
                      .whitening = 0.45f, .alpha = 1,
                      .lengthScale = 2, .velocityScale = 0.028f, .duration = 0.2f};
// clang-format on

const Fan& FanOf(MuzzlePulse2D::BurstStyle style) {
    // FlashOnly also gets the compact fan, but only its duration matters then, because PlaySparks
    // returns before emitting.
    return style == MuzzlePulse2D::BurstStyle::Wide ? WideFan : CompactFan;
}

/// In 0..1. The sparks have a generator of their own, so that firing leaves the game's random numbers alone.
float NextSparkVariation(std::uint32_t& seed) {
    // The unsigned product wraps around, which is intended in a generator of this kind. The seed
    // is changed in place, so the next call gives the next number.
    seed = seed * 1664525u + 1013904223u;
    // Uses the low 16 bits; both 0 and 1 can come out.
    return static_cast<float>(seed & 0xFFFF) / 0xFFFF;
}

/// The style's look of the sparks: how long they are drawn along their flight.
void Stretch(ParticleSystem& sparks, const Fan& fan) {
    sparks.stretched = true;
    sparks.lengthScale = fan.lengthScale;
    sparks.velocityScale = fan.velocityScale;
}

void EmitFan(ParticleSystem& sparks, const Fan& fan, const SceneObject& muzzle, float scale, std::uint32_t& seed) {
    constexpr float AngleJitter = 5, SideJitter = 0.025f;
    const Color color = Pixel::From(Lerp(sparks.startColor, Color::White, fan.whitening).Faded(fan.alpha)).ToColor();
    for (int i = 0; i < fan.count; ++i) {
        // One number drives angle, side offset, speed, lifetime and size together, so a faster
        // spark is also larger and lives longer.
        const float variation = NextSparkVariation(seed);
        const float jitter = variation - 0.5f;
        // Spreads the sparks evenly from edge to edge: the compact fan gives -17, -5.7, 5.7 and 17
        // degrees, each shifted by up to 2.5. A fan needs at least two sparks, since the divisor
        // is count - 1.
        const float angle = Lerp(-fan.halfAngle, fan.halfAngle, i / (fan.count - 1.0f)) + jitter * AngleJitter;
        sparks.Emit({.position = muzzle.Position() + muzzle.Right() * fan.offset + muzzle.Up() * (jitter * SideJitter),
                     .velocity = muzzle.Right().Rotated(angle) * (scale * fan.speed.At(variation)),
                     .lifetime = fan.lifetime.At(variation),
                     .size = Vec2::Splat(scale * fan.size.At(variation)),
                     .color = color});
    }
}

} // namespace

void MuzzlePulse2D::Play(BurstStyle style) {
    // The children are gathered on the first play only; sprites or spark systems added later are
    // not picked up.
    if (!std::exchange(configured, true)) ConfigureSparks();
    for (Flash& flash : flashes) {
        // Colour and scale are taken as they stand at this call, so they have to be set before
        // Play. ApplyFrame multiplies these notes and not the live values, otherwise each frame
        // would add to the last.
        if (flash.sprite) flash.startingColor = flash.sprite->color;
    }
    startingScale = Object().LocalScale();
    sparkDuration = FanOf(style).duration;
    startedAt = Time::UnscaledNow();
    playing = true;
    // Needs startingScale, from which it derives the speed and size of the sparks.
    PlaySparks(style);
    ApplyFrame(0);
}

void MuzzlePulse2D::OnLateUpdate() {
    if (!playing) return;
    const float elapsed = Time::UnscaledSince(startedAt);
    // Applied before the check for the end, so the last frame is drawn at 1 and leaves the sprites
    // fully transparent.
    ApplyFrame(Clamp01(elapsed / FlashDuration));
    if (elapsed < sparkDuration) return;

    playing = false;
    ClearSparks();
}

void MuzzlePulse2D::ConfigureSparks() {
    for (auto* sprite : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        flashes.push_back({sprite, sprite->color});
    }
    for (auto* sparks : Object().GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
        sparks->Clear();
        sparks->unscaledTime = true;
        sparks->maxParticles = MaxSparkCount;
        sparks->gravityModifier = 0;
        // Turns off the burst that the system was built with, so that only the sparks from EmitFan
        // appear.
        sparks->burst.count = 0;
        sparks->colorOverLifetime = {.alpha = {{0, 1}, {0.35f, 0.9f}, {0.65f, 0.65f}, {1, 0}}};
        sparks->sizeOverLifetime = {{0, 1}, {0.55f, 0.85f}, {1, 0.35f}};
        sparks->sizeOverLifetime.smooth = true;
        sparkSystems.emplace_back(sparks);
    }
}

void MuzzlePulse2D::PlaySparks(BurstStyle style) {
    // A flash at 0.62 gives 1, and one at 1.24 would give 2 but is held at 1.35. The absolute
    // value lets a mirrored flash, with a negative x scale, count by its size.
    const float scale = Clamp(std::abs(startingScale.x) / NominalFlashScale, 0.65f, 1.35f);
    // The sequence moves on with each play, even one without sparks, so successive shots get
    // different fans. All systems of one shot draw from this same seed in turn.
    std::uint32_t seed = burstSequence++ * 747796405u - 655834438u;
    // Comes before the early return, so that a flash-only shot also removes sparks left from the
    // previous one.
    ClearSparks();
    if (style == BurstStyle::FlashOnly) return;
    for (ParticleSystem* sparks : sparkSystems) {
        if (!sparks) continue;
        Stretch(*sparks, FanOf(style));
        EmitFan(*sparks, FanOf(style), Object(), scale, seed);
    }
}

void MuzzlePulse2D::ClearSparks() {
    for (ParticleSystem* sparks : sparkSystems) {
        if (sparks) sparks->Clear();
    }
}

void MuzzlePulse2D::ApplyFrame(float t) {
    constexpr float PeakTime = 0.14f, PeakLength = 1.28f;
    // The length jumps from 0.85 to 1.28 in the first 14% of the flash, about 0.022 seconds, then
    // eases down to 0.34. The height only shrinks, which makes the flash look thrust forward.
    const float length = t < PeakTime ? Lerp(0.85f, PeakLength, t / PeakTime)
                                      : Lerp(PeakLength, 0.34f, SmoothStep(InverseLerp(PeakTime, 1, t)));
    Object().SetLocalScale(startingScale * Vec2{length, Lerp(1.1f, 0.55f, SmoothStep(t))});
    for (const Flash& flash : flashes) {
        // Squaring makes the fade quicker than the shrinking: halfway through, the alpha is down
        // to a quarter.
        if (flash.sprite) flash.sprite->color = flash.startingColor.Faded(Square(1 - SmoothStep(t)));
    }
}

} // namespace Wexmoral::TwoD
