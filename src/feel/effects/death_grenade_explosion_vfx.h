#pragma once

#include <string_view>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class ParticleSystem;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// A blast disc exactly as wide as the damage range, with sparks and embers. It runs in unscaled time and destroys
/// its object.
class DeathGrenadeExplosionVfx2D final : public Component {
public:
    static constexpr std::string_view BlastShaderName = "Wexmoral/TwoD/DeathGrenadeExplosion";
    static constexpr float BlastDuration = 0.46f;
    static constexpr float TotalDuration = 0.72f;

    static DeathGrenadeExplosionVfx2D& Spawn(Vec2 position, float radius);
    /// None, or a material of another shader, goes back to the blast shader's defaults. Also a start-up hook.
    static void ConfigureBlastMaterial(MaterialPtr material);

    SpriteRenderer& BlastRenderer() const;
    ParticleSystem& SparkBurst() const;
    ParticleSystem& EmberBurst() const;
    /// Without the blast shader a plain disc grows and fades.
    bool UsesShaderBlast() const;
    float RangeDiameter() const { return diameter; }
    float BlastVisualDiameter() const { return diameter; }

private:
    void OnUpdate() override;
    void ApplyState(float blastProgress);

    Ref<SpriteRenderer> blast;
    Ref<ParticleSystem> sparks, embers;
    float diameter = 0;
    float elapsed = 0;
};

} // namespace Wexmoral::TwoD
