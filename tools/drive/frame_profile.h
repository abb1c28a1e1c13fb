#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "resident_peak.h"

namespace Wexmoral::Drive {

/// What each frame cost, from the moment it is made: the update's wall time and, when drawing, the draw's.
class FrameProfile {
public:
    /// The plain passes' memory is kept out of `peak`.
    FrameProfile(bool drawEachFrame, ResidentPeak& peak);

    /// After each frame, with the wall time of its update and how much of that it waited for other threads' jobs.
    /// Draws the frame first when drawing.
    void Record(double updateSeconds, double waitSeconds);
    /// Medians and worsts in milliseconds; with drawing, also the median frame in plain full-screen passes.
    nlohmann::ordered_json Summary(const std::string& label) const;

private:
    struct Frame {
        double update = 0;
        /// Of the update: under the virtual clock a frame waits for the pictures that the one before started to
        /// decode, however long they take, where the game's waits no more than 4 ms.
        double waits = 0;
        DrawTimes draw;
        int drawCalls = 0;

        /// Ours, apart from the graphics driver's drawing and the other threads' work.
        double Work() const { return update - waits + draw.Own(); }
    };

    bool drawing;
    ResidentPeak& residentPeak;
    std::vector<Frame> frames;
    std::vector<double> plainPasses;
};

} // namespace Wexmoral::Drive
