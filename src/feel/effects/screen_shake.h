#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace Wexmoral {
class Camera;
}

namespace Wexmoral::TwoD {

/// Adds up noise shakes and kicks into an offset of the main camera, in unscaled time. While any of them runs it owns
/// the camera's local position. Without a main camera the requests are dropped.
class ScreenShake2D final : public Component {
public:
    ScreenShake2D() : Component(ExecutionOrder) {}

    /// The amplitude is in world units, the frequency in hertz.
    static void Pulse(float amplitude, float duration, float frequency = 46);
    /// Throws the camera against the direction of the shot and lets it swing back.
    static void Kick(Vec2 shotDirection, float amplitude, float duration);

    static ScreenShake2D* EnsureInstance();
    /// Ends that camera's shake and puts it back.
    static void ClearForFocus(const Camera* camera);

private:
    static constexpr int ExecutionOrder = 1000;

    enum class ShakeMode { Noise = 0, Kick = 1 };

    struct ShakeRequest {
        ShakeMode mode;
        float amplitude;
        float duration;
        float frequency = 0;
        Vec2 direction = {};
        double startTime = 0;
    };

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override { ClearOffsetAndRequests(); }

    static void Add(ShakeRequest request);
    Vec2 OffsetOf(const ShakeRequest& request) const;
    void ClearOffsetAndRequests();

    std::vector<ShakeRequest> requests;
    std::optional<Vec2> baseLocalPosition;
    Vec2 noiseSeed;
};

} // namespace Wexmoral::TwoD
