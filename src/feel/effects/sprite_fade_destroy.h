#pragma once

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Debris: its sprites stay opaque, fade at the end of its life, and then its object is destroyed. Scaled time.
class SpriteFadeDestroy2D final : public Component {
public:
    float lifetime = 1;
    float fadeDuration = 0.35f;

    /// Starts the life afresh.
    void Initialize(float newLifetime);

private:
    void OnCreate() override;
    void OnUpdate() override;

    double startTime = 0;
};

} // namespace Wexmoral::TwoD
