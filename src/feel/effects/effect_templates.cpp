/*
 * Puts together the objects for the muzzle flash, hit, cover and death effects. Each is a root
 * with a lifetime, to which the helpers add children: sprites that change size as they fade, and
 * particle systems with a burst. The root's lifetime has to outlast its slowest child, or that
 * child is cut off. DrawAhead names the same sprites and materials that the builders use, so the
 * two must be changed together.
 */
#include "feel/effects/effect_templates.h"

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/neon_materials.h"
#include "feel/effects/neon_shockwave.h"
#include "feel/effects/neon_vfx.h"

namespace Wexmoral::TwoD::EffectTemplates {
namespace {

constexpr int RingOrder = 11, FlashOrder = 12, SparkOrder = 13;

constexpr std::string_view FlashSprite = "art/effects/MuzzleFlash";
constexpr std::string_view RingSprite = "art/effects/Ring";
constexpr std::string_view StarSprite = "art/effects/Star";

// Starting larger than it ends makes a sprite shrink, as the flashes do; the rings do the opposite
// and grow.
struct Swell {
    float seconds;
    float startScale, endScale; ///< the sprites are one unit wide
    float alpha;
};

SceneObject& CreateRoot(std::string name, float lifetime) {
    // The root is inactive, and nothing here activates it: that is left to whoever plays the
    // effect.
    SceneObject& root = SceneObject::CreateInactive(std::move(name));
    root.Add<NeonVfx2D>().lifetime = lifetime;
    return root;
}

/// A sprite that changes size as it fades.
void AddSwell(SceneObject& root, std::string name, std::string_view sprite, const Swell& swell) {
    SceneObject& child = root.CreateChild(std::move(name));
    // Flashes and rings made here share RingOrder; FlashOrder is used by the muzzle flash's own
    // sprite.
    child.Add<SpriteRenderer>(Sprite::Load(sprite), RingOrder, NeonMaterials::Vfx());
    auto& wave = child.Add<NeonShockwave2D>();
    wave.lifetime = swell.seconds;
    wave.startScale = swell.startScale;
    wave.endScale = swell.endScale;
    wave.startAlpha = swell.alpha;
}

// Returns the system so that a caller can go on from the shared look: AddStreaks stretches it, and
// the larger bursts give their embers gravity.
ParticleSystem& AddEmbers(SceneObject& root, std::string name, const ParticleSystem::Burst& burst, float drag) {
    auto& particles = root.CreateChild(std::move(name)).Add<ParticleSystem>();
    particles.material = NeonMaterials::Particle();
    particles.sortingOrder = SparkOrder;
    particles.burst = burst;
    particles.drag = drag;
    particles.colorOverLifetime.alpha = {{0, 1}, {0.45f, 0.75f}, {1, 0}};
    particles.sizeOverLifetime = {{0, 1}, {1, 0.35f}};
    return particles;
}

void AddStreaks(SceneObject& root, const ParticleSystem::Burst& burst, float drag) {
    ParticleSystem& streaks = AddEmbers(root, "Sparks", burst, drag);
    streaks.stretched = true;
    streaks.lengthScale = 1.5f;
    streaks.velocityScale = 0.045f;
}

} // namespace

void DrawAhead(Renderer::SceneKind scene) {
    // A sprite added to a template has to be added to this list too, or its first use is not
    // prepared.
    for (const std::string_view sprite : {FlashSprite, RingSprite, StarSprite})
        Renderer::Get().DrawAheadOver(NeonMaterials::Vfx(), std::string(sprite), scene);
    Renderer::Get().DrawAhead(NeonMaterials::Particle(), nullptr, scene);
}

// A burst reads: count, spread, then the ranges of speed, lifetime and size.

SceneObject& MuzzleFlash() {
    SceneObject& root = CreateRoot("MuzzleFlash", 0.22f);
    // The same value as NominalFlashScale in muzzle_pulse.cpp, at which the pulse's sparks keep
    // their nominal speed and size. Changing it here alone would also change those sparks.
    root.SetLocalScale(0.62f);
    root.Add<SpriteRenderer>(Sprite::Load(FlashSprite), FlashOrder, NeonMaterials::Vfx());
    // Four streaks within 34 degrees, at 4.2 to 6 units a second, living 0.12 to 0.16 seconds,
    // 0.07 to 0.1 in size and without drag. MuzzlePulse2D sets this burst's count to 0 and emits
    // its own.
    AddStreaks(root, {4, 34, 4.2f, 6, 0.12f, 0.16f, 0.07f, 0.1f}, 0);
    return root;
}

SceneObject& HitSpark() {
    SceneObject& root = CreateRoot("HitSpark", 0.34f);
    AddSwell(root, "Flash", StarSprite, {0.14f, 0.9f, 0.45f, 1});
    AddSwell(root, "Ring", RingSprite, {0.24f, 0.14f, 0.72f, 0.7f});
    AddStreaks(root, {9, 150, 2.6f, 6.5f, 0.14f, 0.32f, 0.035f, 0.06f}, 6);
    return root;
}

SceneObject& CoverBurst() {
    // Just above the longest ember life of 0.6 seconds.
    SceneObject& root = CreateRoot("CoverBurst", 0.62f);
    AddSwell(root, "Flash", StarSprite, {0.18f, 1.5f, 0.8f, 0.9f});
    AddSwell(root, "Ring", RingSprite, {0.34f, 0.3f, 1.6f, 0.65f});
    AddStreaks(root, {14, 220, 3, 8, 0.2f, 0.42f, 0.04f, 0.07f}, 5);
    AddEmbers(root, "Embers", {12, 360, 0.8f, 3, 0.35f, 0.6f, 0.05f, 0.1f}, 2).gravityModifier = 0.45f;
    return root;
}

SceneObject& DeathBurst() {
    SceneObject& root = CreateRoot("DeathBurst", 0.95f);
    AddSwell(root, "Flash", StarSprite, {0.26f, 3.2f, 1.6f, 1});
    AddSwell(root, "Ring", RingSprite, {0.5f, 0.4f, 3.6f, 0.8f});
    // Slower and smaller than the outer ring: it reaches 2 units after 0.7 seconds, when the outer
    // one has already ended at 3.6.
    AddSwell(root, "InnerRing", RingSprite, {0.7f, 0.2f, 2, 0.55f});
    AddStreaks(root, {32, 360, 4, 12, 0.28f, 0.6f, 0.045f, 0.085f}, 4.5f);
    AddEmbers(root, "Embers", {22, 360, 0.8f, 4.2f, 0.5f, 0.92f, 0.06f, 0.12f}, 2.4f).gravityModifier = 0.25f;
    return root;
}

} // namespace Wexmoral::TwoD::EffectTemplates
