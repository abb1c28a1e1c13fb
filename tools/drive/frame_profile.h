#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Wexmoral::Drive {

/// What each frame cost, from the moment it is made: the update's wall time and, when drawing, the draw's.
class FrameProfile {
public:
    explicit FrameProfile(bool drawEachFrame);

    /// After each frame, with the wall time of its update. Draws the frame first when drawing.
    void Record(double updateSeconds);
    /// Medians and worsts in milliseconds; with drawing, also the median frame in plain full-screen passes.
    nlohmann::ordered_json Summary(const std::string& label) const;

private:
    struct Frame {
        double update = 0;
        /// The draw's own work, apart from the graphics driver's drawing.
        double drawOwn = 0;
        double drawTotal = 0;
        int drawCalls = 0;

        double Work() const { return update + drawOwn; }
    };

    bool drawing;
    std::vector<Frame> frames;
    std::vector<double> plainPasses;
};

} // namespace Wexmoral::Drive
