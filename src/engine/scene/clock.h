#pragma once

#include <cstdint>

#include "engine/base/service.h"

namespace Wexmoral {

/// The state behind `Time`, advanced by the engine's frame.
class Clock : public Service<Clock> {
public:
    /// Game time gains at most this in a frame, which also bounds the physics steps after a stall.
    static constexpr double MaxFrameSeconds = 0.1;

    explicit Clock(bool virtualTime);

    void BeginFrame(double seconds);
    /// Enters the next physics step of this frame; false when none is left.
    bool BeginStep();
    void EndStep() { inStep = false; }

    double Real() const;

    const bool isVirtual;
    std::int64_t frame = 0;
    double now = 0;
    double unscaledNow = 0;
    double stepTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float frameScale = 1; ///< the scale that this frame began with
    bool inStep = false;

    /// Unscaled seconds not yet simulated. Kept unscaled, it needs no rescaling when the step length changes.
    double backlog = 0;

private:
    double realOrigin;
};

} // namespace Wexmoral
