#include "feel/effects/screen/arena_camera.h"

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

} // namespace Wexmoral::TwoD
