/*
 * Copies the player's visual settings to the camera's bloom and to the renderer, once when enabled
 * and again whenever the settings change.
 */
#include "feel/effects/screen/arena_glow_bootstrap.h"

#include "core/settings/visual_settings.h"
#include "engine/content/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "ui/foundation/frame_rate_overlay.h"

namespace Wexmoral::TwoD {

void ArenaGlowBootstrap2D::ApplyQualityPreferences() {
    // Until the player has chosen a quality, the renderer keeps the samples and scale it already
    // has.
    if (!Core::VisualSettings::HasQualitySelection()) return;
    Renderer::Get().antiAliasingSamples = Core::VisualSettings::MsaaSamples();
    Renderer::Get().renderScale = Core::VisualSettings::RenderScale();
}

int ArenaGlowBootstrap2D::AntiAliasingSamples() {
    // Asks the settings first, so the answer does not depend on ApplyQualityPreferences having run
    // already.
    return Core::VisualSettings::HasQualitySelection() ? Core::VisualSettings::MsaaSamples()
                                                       : Renderer::Get().antiAliasingSamples;
}

void ArenaGlowBootstrap2D::OnEnable() {
    settingsChanged = Core::VisualSettings::Changed.Connect([this] {
        ApplyPreferences();
        // Behind the player's own change, in the pause menu: the passes and the samples draw with other programs.
        SceneLoader::Get().RefreshScenePrograms(true);
    });
    UI::FrameRateOverlay::EnsureInitialized();
    // The handler above serves later changes; this call applies the settings as they stand now.
    ApplyPreferences();
}

void ArenaGlowBootstrap2D::ApplyPreferences() {
    if (auto* camera = Object().Get<Camera>()) camera->bloom.active = Core::VisualSettings::BloomEnabled();
    ApplyQualityPreferences();
}

} // namespace Wexmoral::TwoD
