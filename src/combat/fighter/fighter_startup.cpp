/*
 * Puts the static state of the fighter classes back to its start and links visual presets to the
 * tuning of bodies and shields. That state outlives a scene, so a class that gains statics needs
 * its reset called here too.
 */
#include "combat/fighter/fighter_startup.h"

#include "combat/debug/game_feel_debug.h"
#include "combat/debug/weapon_collider_debug.h"
#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/game_feel.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/player_controls.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/shield_visual.h"
#include "feel/effects/screen/visual_debug_tuning.h"

namespace Wexmoral::TwoD {
namespace {

Connection presetApplied;

void ApplyPreset(const VisualPreset& preset) {
    // The alpha boost belongs to the VisualPreset type, so presets differ only in intensity here.
    PlayerVisual2D::SetGlobalBodyTuning(preset.playerIntensity, VisualPreset::PlayerAlphaBoost);
    ShieldVisual2D::SetGlobalVisualTuning(preset.shieldAlphaMultiplier, preset.shieldFlowMultiplier,
                                          preset.shieldPulseMultiplier, preset.shieldBreakAlphaMultiplier);
}

} // namespace

void ResetFighterStatics() {
    GunPlayer2D::ResetActiveInstances();
    PlayerControls::ResetRuntime();
    GameFeel2D::ResetStatics();
    GameFeelDebug2D::ResetPresentationState();
    WeaponColliderDebug2D::ResetStatics();
    CombatDuelFilter2D::Clear();
    PlayerFaceCombatFeedback2D::ResetStaticState();
    PlayerVisual2D::ResetGlobalTuning();
    ShieldVisual2D::ResetGlobalTuning();
    // Connected after both tuning resets, so they cannot wipe out a preset applied through this
    // connection.
    presetApplied = VisualDebugTuning2D::PresetApplied.Connect(ApplyPreset);
}

} // namespace Wexmoral::TwoD
