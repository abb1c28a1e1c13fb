/*
 * Forwards three start-up phases to static functions of the subsystems, which keep their state
 * outside any scene. The first phase resets that state, the second sets up what the first scene
 * relies on, and the third runs once that scene stands. The functions hold no state of their own
 * and pass nothing on to each other, so the phases are linked only through the statics they touch
 * and the order in which they are called. Within a phase the calls run one after another as
 * written, and nothing is caught here: an exception from one call leaves the rest of its phase
 * undone.
 */
#include "app/startup_hooks.h"

#include "arena/bounds/arena_bounds.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mobile/mobile_performance_bootstrap.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "combat/attachments/melee_blade_clash.h"
#include "combat/debug/weapon_collider_debug.h"
#include "combat/fighter/fighter_startup.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/bullet_physics_driver.h"
#include "combat/weapon/repulsor_particle_burst.h"
#include "core/appearance/local_player_appearance.h"
#include "core/diagnostics/game_diagnostics.h"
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
#include "feel/effects/battle_feedback.h"
#include "feel/effects/death_grenade_explosion_vfx.h"
#include "feel/effects/heavy_core_impact_vfx.h"
#include "feel/effects/neon_vfx.h"
#include "feel/effects/screen/shockwave_distortion.h"
#include "feel/effects/strong_impact_feedback.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/frame_rate_overlay.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/mobile_debug_menu.h"
#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/screens/settings/settings_bindings.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::App::StartupHooks {

// Each class clears its own statics, and this function only fixes the order. A pool or registry
// that is not named here is not reset by this phase.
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
    Core::GameDiagnostics::Reset();

    // Weapons
    TwoD::RepulsorParticleBurst2D::ResetPool();

    // Projectiles and blades
    TwoD::Bullet2D::ResetActiveBullets();
    TwoD::BulletPhysicsDriver2D::ResetInstance();
    TwoD::MeleeBladeClash2D::ResetStaticState();

    // Maps
    TwoD::PortraitArenaPreview2D::ResetState();
    TwoD::ArenaMapManager2D::ResetRotation();
    // Forgets which bounds own the usable walls. Until SetPhysicalWalls claims that place again, a
    // fighter is matched to the enabled bounds whose centre is nearest.
    TwoD::ArenaBounds2D::ResetConfiguredPhysicalBounds();
    TwoD::MapMechanicVariantController2D::ResetVisitRotation();

    // Time and effects
    TwoD::GameplayTimeController2D::ResetStaticState();
    TwoD::SlowMotion2D::ResetStaticState();
    TwoD::FirstKillFocus2D::ResetStaticState();
    TwoD::NeonVfx2D::ResetPools();
    TwoD::StrongImpactFeedback2D::ResetStaticState();
    TwoD::HeavyCoreImpactVfx2D::ResetStaticState();
    // This one is a setter and not a reset function: null takes the place of a material.
    TwoD::DeathGrenadeExplosionVfx2D::ConfigureBlastMaterial(nullptr);
    TwoD::BattleFeedback2D::ResetStatics();
    TwoD::ShockwaveDistortion2D::ResetState();

    // Fighters
    TwoD::ResetFighterStatics();

    // Sound
    TwoD::AudioOutputLatency2D::ResetStaticState();
    TwoD::GameplayAudio2D::ResetAdaptiveMusicSession();

    // Interface
    UI::FrameRateOverlay::ResetRuntime();
    UI::MobileDebugMenu2D::ResetStatics();
    UI::SettingsMenu::ResetDisplayRestore();
}

// Must follow ResetStatics. The audio volume, for one, is reset there and initialized here, so
// with the phases swapped the reset would come after the initialization.
void BeforeFirstScene() {
    Core::AudioVolumeSettings::InitializeBeforeSceneLoad();
    // The language is reset in this phase and not with the other statics, so it comes after the
    // volume settings and before the font fallback.
    UI::GameLocalization::ResetForRuntime();
    UI::TextFontFallbackRuntime::InitializeBeforeSceneLoad();
    TwoD::MobilePerformanceBootstrap2D::EnsureInitialized();
    TwoD::Bullet2D::ConfigureProjectilePhysicsBeforeSceneLoad();
    UI::SettingsBindings::LoadStoredPlayerControls();
}

void AfterFirstScene() {
    TwoD::WeaponColliderDebug2D::EnsureInstance();
}

} // namespace Wexmoral::App::StartupHooks
