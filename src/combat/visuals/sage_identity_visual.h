#pragma once

#include "combat/visuals/face_marker.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// The Sage's eyes: relaxed and blinking, but focused while it charges or has just fired.
class SageIdentityVisual2D final : public Component {
public:
    static constexpr Color SageColor{1, 0.42f, 0.72f, 1};

    void Configure();
    SceneObject* MarkerTransform() const { return marker.Object(); }
    bool IsConfigured() const { return marker.Object() != nullptr; }

private:
    void OnEnable() override;
    void OnLateUpdate() override { Present(); }
    void OnDisable() override;

    void Present();

    FaceMarker marker;
    double nextBlinkAt = 0;
    double focusedUntil = 0;
    Connection shotFired;
};

} // namespace Wexmoral::TwoD
