#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class ParticleSystem;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Squashes and fades the muzzle flash on its object and throws a fan of sparks, in unscaled time.
class MuzzlePulse2D final : public Component {
public:
    enum class BurstStyle { Compact = 0, Wide = 1, FlashOnly = 2 };

    /// Starts from the flash's present scale and colours.
    void Play(BurstStyle style = BurstStyle::Compact);

private:
    struct Flash {
        Ref<SpriteRenderer> sprite;
        Color startingColor;
    };

    void OnLateUpdate() override;
    void OnDisable() override { playing = false; }

    /// On the first play: the flash's hierarchy is its template's.
    void ConfigureSparks();
    void PlaySparks(BurstStyle style);
    void ApplyFrame(float t);
    void ClearSparks();

    std::vector<Flash> flashes;
    std::vector<Ref<ParticleSystem>> sparkSystems;
    bool configured = false;
    Vec2 startingScale;
    double startedAt = 0;
    float sparkDuration = 0;
    std::uint32_t burstSequence = 0;
    bool playing = false;
};

} // namespace Wexmoral::TwoD
