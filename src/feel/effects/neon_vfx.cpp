/*
 * Plays short effects and reuses their objects through one pool for each template. Spawn takes an
 * idle instance or builds one, places and activates it, and calls Play, which tints and restarts
 * its parts and sets its end time. Once that time has passed, OnUpdate calls Complete, which
 * deactivates the object and puts it back in the pool or destroys it.
 */
#include "feel/effects/neon_vfx.h"

#include <unordered_map>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/effects/neon_shockwave.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float ShortestLifetime = 0.02f;

/// The idle instances of each template. They die with their scene, which empties their Refs.
std::unordered_map<EffectTemplate, std::vector<Ref<NeonVfx2D>>> pools;

// Takes from the back and drops entries whose object has died, is doomed or is active again, so
// the search ends with a usable instance or an empty pool.
NeonVfx2D* TakeInactiveInstance(EffectTemplate effect) {
    auto& idle = pools[effect];
    while (!idle.empty()) {
        NeonVfx2D* instance = idle.back();
        idle.pop_back();
        if (instance && !instance->Object().ActiveSelf() && !instance->Object().IsDoomed()) return instance;
    }
    return nullptr;
}

template <class T>
void Collect(const SceneObject& root, std::vector<Ref<T>>& found) {
    for (T* component : root.GetAllInChildren<T>(Search::IncludeInactive)) found.emplace_back(*component);
}

Gradient TrailGradient(Color color) {
    // The alpha scales with the colour's own: 0.8 at the start gives 0.44 at 0.55 and 0 at the
    // end.
    return {.color = {{0, Color::White}, {0.35f, color}}, .alpha = {{0, color.a}, {0.55f, color.a * 0.55f}, {1, 0}}};
}

} // namespace

SceneObject* NeonVfx2D::Spawn(EffectTemplate effect, Vec2 position, float rotation, Color color, Vec2 direction,
                              float scaleMultiplier) {
    if (!effect) return nullptr;

    NeonVfx2D* instance = TakeInactiveInstance(effect);
    if (!instance) {
        SceneObject& copy = Instantiate(effect, position, rotation);
        instance = copy.Get<NeonVfx2D>();
        if (!instance) return &copy;
        instance->sourceTemplate = effect;
        // Kept before the multiplier is applied, since a reused instance still has its last scale:
        // two spawns at 1.5 would otherwise end at 2.25.
        instance->templateScale = copy.LocalScale();
    }
    SceneObject& object = instance->Object();
    object.SetParent(nullptr);
    object.SetPose(position, rotation);
    object.SetLocalScale(instance->templateScale * scaleMultiplier);
    object.SetActive(true);
    instance->Play(color, direction);
    return &object;
}

void NeonVfx2D::Play(Color color, Vec2 direction) {
    CacheComponents();
    playing = true;
    endTime = Time::Now() + std::max(lifetime, ShortestLifetime);
    // This replaces the rotation that Spawn has just set.
    if (rotateToDirection && direction.IsDirection()) Object().SetRotation(direction.Angle());

    const Color boosted = color.Brightened(colorIntensity);
    for (SpriteRenderer* sprite : spriteRenderers) {
        if (sprite) sprite->color = boosted;
    }
    for (ParticleSystem* particles : particleSystems) {
        if (!particles) continue;
        particles->startColor = boosted;
        particles->Clear();
        particles->Play();
    }
    const Gradient trailGradient = TrailGradient(boosted);
    for (TrailRenderer* trail : trailRenderers) {
        if (!trail) continue;
        trail->gradient = trailGradient;
        trail->Clear();
        trail->emitting = true;
    }
    for (NeonShockwave2D* ring : shockwaves) {
        if (ring) ring->Play(boosted);
    }
}

void NeonVfx2D::ResetPools() {
    pools.clear();
}

void NeonVfx2D::OnStart() {
    // An effect that Spawn has already played keeps its colour and end time.
    if (!playing) Play(Color::White, Object().Right());
}

void NeonVfx2D::OnUpdate() {
    if (destroyOnComplete && playing && Time::Now() >= endTime) Complete();
}

void NeonVfx2D::Complete() {
    playing = false;
    // Only Spawn sets the template, so an instance made any other way has no pool to return to.
    if (!sourceTemplate) return Object().Destroy();

    Object().SetActive(false); // which clears its particles and trails
    auto& idle = pools[sourceTemplate];
    // Emptied Refs would otherwise count towards the limit and cause live instances to be
    // destroyed.
    std::erase(idle, nullptr);
    if (idle.size() >= MaxInactiveInstancesPerTemplate) return Object().Destroy();
    idle.emplace_back(this);
}

void NeonVfx2D::CacheComponents() {
    if (std::exchange(componentsCached, true)) return;
    Collect(Object(), spriteRenderers);
    Collect(Object(), particleSystems);
    Collect(Object(), trailRenderers);
    Collect(Object(), shockwaves);
}

} // namespace Wexmoral::TwoD
