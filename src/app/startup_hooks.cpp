#include "app/startup_hooks.h"

#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "core/appearance/local_player_appearance.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/session/gameplay_audio_requests.h"
#include "core/settings/audio_volume_settings.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/mobile_haptics.h"
#include "core/settings/visual_settings.h"
#include "core/startup/scene_router.h"
#include "feel/audio/audio_output_latency.h"
#include "feel/audio/gameplay_audio.h"
#include "ui/foundation/frame_rate_overlay.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/text_font_fallback_runtime.h"

namespace Wexmoral::App::StartupHooks {

void ResetStatics() {
    // Core
    Core::SceneRouter::ResetForRuntime();
    Core::GameConfig::ResetTransientState();
    Core::GameplayAudioRequests::ResetLanguageSelectionMusicSuppression();
    Core::AudioVolumeSettings::ResetForRuntime();
    Core::FrameRateSettings::ResetRuntime();
    Core::VisualSettings::ResetRuntime();
    Core::MobileHaptics::ResetRuntime();
    Core::LocalPlayerAppearance::Reset();
    Core::RoguelikeRunConfig::ResetRuntimeState();

    // Maps
    TwoD::MapMechanicVariantController2D::ResetVisitRotation();

    // Sound
    TwoD::AudioOutputLatency2D::ResetStaticState();
    TwoD::GameplayAudio2D::ResetAdaptiveMusicSession();

    // Interface
    UI::FrameRateOverlay::ResetRuntime();
}

void BeforeFirstScene() {
    Core::AudioVolumeSettings::InitializeBeforeSceneLoad();
    UI::GameLocalization::ResetForRuntime();
    UI::TextFontFallbackRuntime::InitializeBeforeSceneLoad();
}

} // namespace Wexmoral::App::StartupHooks
