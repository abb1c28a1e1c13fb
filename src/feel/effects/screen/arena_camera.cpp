#include "feel/effects/screen/arena_camera.h"

#include "core/settings/visual_settings.h"
#include "engine/render/renderer.h"
#include "feel/effects/screen/arcade_display.h"
#include "feel/effects/screen/arena_glow_bootstrap.h"
#include "feel/effects/screen/shockwave_distortion.h"
#include "feel/effects/screen/visual_debug_tuning.h"

namespace Wexmoral::TwoD {

Camera& CreateArenaCamera() {
    SceneObject& object = SceneObject::Create("Main Camera");
    auto& camera = object.Add<Camera>();
    camera.orthographicSize = 5.6f;
    camera.backgroundColor = {0.006f, 0.018f, 0.032f, 1};

    auto& display = object.Add<ArcadeDisplay2D>();
    display.displayMaterial = Material::Create(ArcadeDisplay2D::ShaderName);
    display.splitDisplayMaterial = Material::Create(ArcadeDisplay2D::SplitShaderName);
    display.glowMaterial = Material::Create(ArcadeDisplay2D::GlowShaderName);
    display.shockwaveDistortionMaterial = Material::Create(ShockwaveDistortion2D::ShaderName);

    object.Add<ArenaGlowBootstrap2D>();
    SceneObject::Create("VisualDebugTuning").Add<VisualDebugTuning2D>();
    return camera;
}

Renderer::SceneKind ArenaCameraSceneKind() {
    // Its scene keeps a camera's floats and samples, which it leaves as they are.
    return {.floats = true, .samples = ArenaGlowBootstrap2D::AntiAliasingSamples()};
}

std::optional<Renderer::SceneKind> ArenaCameraTargets() {
    const Renderer::SceneKind kind = ArenaCameraSceneKind();
    const bool throughPictures =
        kind.samples > 1 || Core::VisualSettings::FilterEnabled() || Core::VisualSettings::BloomEnabled();
    return throughPictures ? std::optional(kind) : std::nullopt;
}

ShaderUses ArenaCameraShaders() {
    const bool filter = Core::VisualSettings::FilterEnabled();
    const bool glows = Core::VisualSettings::BloomEnabled();
    // No shockwave is ever emitted in the game, so its distortion pass never joins a frame: its program is made only
    // where a wave is drawn.
    // The samples that the scene is drawn in are resolved by the renderer's own pass.
    ShaderUses uses;
    uses.AddSamples(ArenaGlowBootstrap2D::AntiAliasingSamples());
    if (filter) {
        // The display adds the glow itself, at the camera's intensity or at 0 with none, and splits its colours after
        // a hit; the slide's glitch is never handed to it.
        const ShaderUses::Fixed glow{"_GlowIntensity", !glows};
        uses.Add(ArcadeDisplay2D::ShaderName, {glow})
            .Add(ArcadeDisplay2D::SplitShaderName, {glow, {"_TransitionGlitchStrength", true}});
        if (glows) uses.Add(ArcadeDisplay2D::GlowShaderName);
    }
    if (glows) uses.Add(Renderer::GlowShaders(filter));
    return uses;
}

} // namespace Wexmoral::TwoD
