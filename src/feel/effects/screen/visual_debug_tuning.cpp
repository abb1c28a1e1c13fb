#include "feel/effects/screen/visual_debug_tuning.h"

#include "core/settings/scopes.h"
#include "engine/render/camera.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

void TuneBloom(BloomSettings& bloom, const VisualPreset& preset) {
    bloom.threshold = preset.bloomThreshold;
    bloom.intensity = preset.bloomIntensity;
    bloom.scatter = preset.bloomScatter;
    bloom.clamp = preset.bloomClamp;
}

void Tune(Material& material, float intensity, float alphaBoost) {
    material.SetFloat("_Intensity", intensity);
    material.SetFloat("_AlphaBoost", alphaBoost);
}

void TuneMaterials(const VisualPreset& preset) {
    Tune(*NeonMaterials::Player(), preset.playerIntensity, VisualPreset::PlayerAlphaBoost);
    Tune(*NeonMaterials::Vfx(), preset.vfxIntensity, 1.02f);
    Tune(*NeonMaterials::Trail(), preset.trailIntensity, 0.92f);
    Tune(*NeonMaterials::Particle(), preset.particleIntensity, 1);

    Material& frame = *NeonMaterials::Frame();
    frame.SetFloat("_FlowIntensity", preset.frameFlowIntensity);
    frame.SetFloat("_BaseIntensity", preset.frameBaseIntensity);
    frame.SetFloat("_AlphaBoost", preset.frameAlphaBoost);
}

} // namespace

void VisualDebugTuning2D::ApplyPreset(int index) {
    if (!Core::RuntimeDebugPolicy::Enabled()) index = DefaultPresetIndex;
    activePresetIndex = index >= 0 && index < std::ssize(VisualPresets) ? index : 0;

    const VisualPreset& preset = VisualPresets[activePresetIndex];
    if (Camera* camera = Camera::Main()) TuneBloom(camera->bloom, preset);
    TuneMaterials(preset);
    PresetApplied.Emit(preset);
}

void VisualDebugTuning2D::OnCreate() {
    ApplyPreset(DefaultPresetIndex);
    if (!Core::RuntimeDebugPolicy::Enabled()) SetEnabled(false);
}

} // namespace Wexmoral::TwoD
