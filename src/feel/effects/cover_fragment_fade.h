#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// Fades a fragment's sprite from its own alpha over the later part of its life, then destroys it. Scaled time.
class CoverFragmentFade2D final : public Component {
public:
    void Initialize(float seconds);

private:
    void OnUpdate() override;

    Color baseColor = Color::White;
    float lifetime = 1.35f;
    float elapsed = 0;
};

} // namespace Wexmoral::TwoD
