#pragma once

#include <memory>
#include <span>

#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A limiter on the final mix, with an instant attack and no delay of its own. The one enabled last is at work.
class AudioPeakGuard2D final : public Component {
public:
    /// −2 dBFS.
    static constexpr float Ceiling = 0.7943282f;

    AudioPeakGuard2D();

    int ProcessedBlocks() const;

    /// Zeroes what is not finite and keeps the rest under the ceiling. `gain` carries over from block to block, and
    /// `release` is the share of its way back up that is left after each frame.
    static void ProcessBlock(std::span<float> samples, int channels, float release, float& gain);

private:
    class Limiter;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void UpdateRelease();

    std::shared_ptr<Limiter> limiter; ///< shared with the audio thread
    Connection configurationChanged;
    bool outputConfirmed = false;
};

} // namespace Wexmoral::TwoD
