#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Grows and fades the ring sprite on its object, in scaled time.
class NeonShockwave2D final : public Component {
public:
    float lifetime = 0.32f;
    float startScale = 0.25f;
    float endScale = 1.45f;
    float startAlpha = 0.85f;
    /// Otherwise the ring is only hidden at its end.
    bool destroyOnComplete = false;

    /// The colour's alpha is not used.
    void Play(Color newColor);

private:
    void OnUpdate() override;
    void Show(float progress);

    Color color = Color::White;
    double startTime = 0;
    bool playing = false;
};

} // namespace Wexmoral::TwoD
