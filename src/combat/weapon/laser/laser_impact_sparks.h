#pragma once

#include <array>

#include "combat/weapon/laser/laser_look.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// The short burst where a beam hits something. It runs by itself on unscaled time, so it plays out even when the
/// weapon that caused it is gone.
class LaserImpactSparks2D final : public Component {
public:
    static void Spawn(Vec2 position, Vec2 direction, const LaserColorPalette& palette);

private:
    struct Spark {
        Ref<LineRenderer> line;
        Vec2 direction;
        float length = 0;
        float speed = 0;
    };

    void OnUpdate() override;
    void Show(float progress) const;

    LaserColorPalette palette;
    Ref<SpriteRenderer> bloom;
    std::array<Spark, 7> sparks;
    double startedAt = 0;
};

} // namespace Wexmoral::TwoD
