#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

/// Debris: its sprites stay opaque, fade at the end of its life, and then its object is destroyed. Scaled time.
class SpriteFadeDestroy2D final : public Component {
public:
    float lifetime = 1;
    float fadeDuration = 0.35f;

    /// Starts the life afresh, with the sprites that the object and its active children have now.
    void Initialize(float newLifetime);

private:
    void OnCreate() override { Restart(); }
    void OnUpdate() override;

    void Restart();

    std::vector<Ref<SpriteRenderer>> renderers;
    double startTime = 0;
};

} // namespace Wexmoral::TwoD
