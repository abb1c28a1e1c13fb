#include "feel/effects/screen/arena_glow_bootstrap.h"

#include "core/settings/visual_settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "ui/foundation/frame_rate_overlay.h"

namespace Wexmoral::TwoD {

void ArenaGlowBootstrap2D::ApplyQualityPreferences() {
    if (!Core::VisualSettings::HasQualitySelection()) return;
    Renderer::Get().antiAliasingSamples = Core::VisualSettings::MsaaSamples();
    Renderer::Get().renderScale = Core::VisualSettings::RenderScale();
}

void ArenaGlowBootstrap2D::OnEnable() {
    settingsChanged = Core::VisualSettings::Changed.Connect([this] { ApplyPreferences(); });
    UI::FrameRateOverlay::EnsureInitialized();
    ApplyPreferences();
}

void ArenaGlowBootstrap2D::ApplyPreferences() {
    if (auto* camera = Object().Get<Camera>()) camera->bloom.active = Core::VisualSettings::BloomEnabled();
    ApplyQualityPreferences();
}

} // namespace Wexmoral::TwoD
