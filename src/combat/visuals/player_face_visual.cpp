/*
 * Keeps a face marker in step with a chosen style and the animator's pose. Configure sets style
 * and animator, and Present, run on each late update, either shows the current pose or hides the
 * marker and resets the reaction. Own shots and changes of the saved face arrive through signals
 * held only while the component is enabled.
 */
#include "combat/visuals/player_face_visual.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "engine/scene/time.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {

using Core::PlayerFaceExpression;
using Core::PlayerFaceReaction;
using Core::PlayerFaceStyle;

namespace {

bool TimeStandsStill() {
    return GameplayTimeController2D::IsPaused() || Time::Scale() <= 0;
}

} // namespace

void PlayerFaceVisual2D::Configure(PlayerFaceStyle value, bool followSaved) {
    configured = true;
    followSavedSelection = followSaved;
    style = Core::PlayerCosmeticConfig::IsValid(static_cast<int>(value)) ? value : PlayerFaceStyle::None;
    animator.Configure(style, Time::UnscaledNow(), InstanceId());
    // No marker is created for None; a later call with a real style creates it, and further calls
    // reuse it.
    if (style != PlayerFaceStyle::None) {
        Core::PlayerFaceArt2D::Prewarm();
        marker.Create(Object(), "PlayerFace");
    }
    Present();
}

void PlayerFaceVisual2D::RefreshFromConfig() {
    Configure(Core::PlayerCosmeticConfig::SelectedFace(), followSavedSelection);
}

void PlayerFaceVisual2D::React(PlayerFaceReaction reaction) {
    if (style == PlayerFaceStyle::None || !IsActiveAndEnabled() || TimeStandsStill()) return;
    const auto* health = Object().Get<Health2D>();
    // A fighter without Health2D can always react.
    if (!health || health->AcceptsDamage()) animator.React(reaction, Time::UnscaledNow());
}

void PlayerFaceVisual2D::OnEnable() {
    shotFired = GunPlayer2D::AnyPlayerShotFired.Connect([this](const GunPlayer2D& shooter) {
        // The signal fires for every player's shot, so the others are filtered out here.
        if (&shooter.Object() == &Object()) React(PlayerFaceReaction::Fired);
    });
    savedFaceChanged = Core::PlayerCosmeticConfig::Changed.Connect([this] {
        if (followSavedSelection) RefreshFromConfig();
    });
    // The saved face may have changed while the signal was disconnected, so it is read again here.
    if (configured)
        Configure(followSavedSelection ? Core::PlayerCosmeticConfig::SelectedFace() : style, followSavedSelection);
}

void PlayerFaceVisual2D::OnDisable() {
    shotFired.Disconnect();
    savedFaceChanged.Disconnect();
    // No late update follows to hide the marker, so it is done now.
    Present();
}

void PlayerFaceVisual2D::Present() {
    if (style == PlayerFaceStyle::None || !IsActiveAndEnabled() || !marker.CanShow()) {
        marker.Hide();
        animator.ClearReaction();
        expression = PlayerFaceExpression::Rest;
        return;
    }

    // A reaction must not hang on through a pause; the resting pose is still evaluated, on
    // unscaled time.
    if (TimeStandsStill()) animator.ClearReaction();
    const Core::PlayerFacePose pose = animator.Evaluate(Time::UnscaledNow());
    expression = pose.expression;
    marker.Show(Core::PlayerFaceArt2D::Get(style, expression), pose);
}

} // namespace Wexmoral::TwoD
