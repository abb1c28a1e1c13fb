/*
 * Applies frame-rate, anti-aliasing, render-scale and glow settings when its object is created and
 * again whenever the application regains focus. EnsureInitialized looks for an existing instance
 * first, so repeated calls add no second one.
 */
#include "arena/mobile/mobile_performance_bootstrap.h"

#include "core/settings/frame_rate_settings.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "feel/effects/screen/arena_glow_bootstrap.h"

namespace Wexmoral::TwoD {

void MobilePerformanceBootstrap2D::EnsureInitialized() {
    if (!Application::IsPhone() || World::FindFirst<MobilePerformanceBootstrap2D>()) return;
    SceneObject& keeper = SceneObject::Create("MobilePerformanceBootstrap2D_Runtime");
    // Without this the object, and its focus handler with it, would go when the scene changes.
    keeper.MakePersistent();
    keeper.Add<MobilePerformanceBootstrap2D>();
}

void MobilePerformanceBootstrap2D::OnCreate() {
    ApplySettings();
    Application::Get().focusChanged.Connect(*this, [](bool focused) {
        if (focused) ApplySettings();
    });
}

void MobilePerformanceBootstrap2D::ApplySettings() {
    Core::FrameRateSettings::Apply();
    Renderer::Get().antiAliasingSamples = 4;
    Renderer::Get().renderScale = 1;
    ArenaGlowBootstrap2D::ApplyQualityPreferences();
}

} // namespace Wexmoral::TwoD
