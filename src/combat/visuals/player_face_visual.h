#pragma once

#include "combat/visuals/face_marker.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// The face on a player's gun: it breathes, blinks and reacts to the fight.
class PlayerFaceVisual2D final : public Component {
public:
    /// With `followSaved` it changes whenever the saved face does. An unknown style shows no face.
    void Configure(Core::PlayerFaceStyle value, bool followSaved);
    /// Shows the saved face.
    void RefreshFromConfig();
    /// Ignored while the game stands still, and while the fighter cannot be hurt.
    void React(Core::PlayerFaceReaction reaction);

    SceneObject* MarkerTransform() const { return marker.Object(); }
    bool IsConfigured() const { return configured; }
    Core::PlayerFaceStyle Style() const { return style; }
    Core::PlayerFaceReaction Reaction() const { return animator.Reaction(); }
    Core::PlayerFaceExpression Expression() const { return expression; }

private:
    void OnEnable() override;
    void OnLateUpdate() override { Present(); }
    void OnDisable() override;

    void Present();

    FaceMarker marker;
    Core::PlayerFaceAnimator animator;
    Core::PlayerFaceStyle style = Core::PlayerFaceStyle::None;
    Core::PlayerFaceExpression expression = Core::PlayerFaceExpression::Rest;
    bool configured = false;
    bool followSavedSelection = true;
    Connection shotFired;
    Connection savedFaceChanged;
};

} // namespace Wexmoral::TwoD
