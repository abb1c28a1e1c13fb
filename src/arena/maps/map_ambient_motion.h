#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class SpriteRenderer;
}

namespace Wexmoral::TwoD {

/// Gives a map's decorations a gentle drift, turn, pulse and flicker, in game time.
class MapAmbientMotion2D final : public Component {
public:
    struct Channel {
        Ref<SceneObject> target;
        Vec2 travelOffset;
        float travelCyclesPerSecond = 0;
        float rotationDegreesPerSecond = 0;
        float rotationSpeedVariation = 0;
        float rotationVariationCyclesPerSecond = 0;
        float rotationOscillationDegrees = 0;
        float rotationOscillationCyclesPerSecond = 0;
        float scalePulseAmount = 0;
        float alphaPulseAmount = 0;
        float pulseCyclesPerSecond = 0;
        float phaseOffset = 0;
        bool includeChildRenderers = false;
    };

    /// Read each time the component is enabled.
    std::vector<Channel> channels;

    /// Stretches each drift as the phone layout stretches what drifts.
    void RemapLayoutTravel(Vec2 mapping);

private:
    struct RuntimeChannel {
        explicit RuntimeChannel(const Channel& channel);
        void Animate();
        void Show(Vec2 offset, float turn, float scale, float opacity) const;

        Channel settings;
        Vec2 baseLocalPosition;
        float baseLocalRotation;
        Vec2 baseLocalScale;
        std::vector<std::pair<Ref<SpriteRenderer>, Color>> baseColors;
        float accumulatedRotation = 0;
    };

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    std::vector<RuntimeChannel> runtimeChannels;
};

} // namespace Wexmoral::TwoD
