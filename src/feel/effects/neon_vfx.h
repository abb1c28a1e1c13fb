#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class NeonShockwave2D;

/// Builds an inactive effect. It is a plain function because its address names its pool; null is no effect.
using EffectTemplate = SceneObject& (*)();

/// The root of a short effect. It tints every sprite, particle system, trail and ring under it, and after its
/// lifetime of scaled time waits in its template's pool for the next `Spawn`.
class NeonVfx2D final : public Component {
public:
    static constexpr std::size_t MaxInactiveInstancesPerTemplate = 32;

    float lifetime = 0.5f;
    bool rotateToDirection = true;
    /// Otherwise the effect stays until its owner removes it, and is never pooled.
    bool destroyOnComplete = true;
    float colorIntensity = 1.35f;

    /// The object that plays, which must not be kept; null for no template. One without this component at its root is
    /// only placed.
    static SceneObject* Spawn(EffectTemplate effect, Vec2 position, float rotation, Color color, Vec2 direction,
                              float scaleMultiplier = 1);

    void Play(Color color, Vec2 direction);

    /// Start-up hook.
    static void ResetPools();

private:
    void OnStart() override;
    void OnUpdate() override;

    /// Once for each instance: its hierarchy is the template's and does not change.
    void CacheComponents();
    void Complete();

    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    std::vector<Ref<ParticleSystem>> particleSystems;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    std::vector<Ref<NeonShockwave2D>> shockwaves;
    bool componentsCached = false;

    EffectTemplate sourceTemplate = nullptr;
    Vec2 templateScale = Vec2::One;
    double endTime = 0;
    bool playing = false;
};

} // namespace Wexmoral::TwoD
