/*
 * Collects the cost of each frame and boils it down to medians and worsts. Driver::Step calls
 * Record after the update, and when drawing is on, Record also draws the frame and now and then
 * times a plain pass as a yardstick for the machine. Summary only reads what has been gathered and
 * adds the drawing figures when there are any.
 */
#include "frame_profile.h"

#include <algorithm>

#include "driver.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace Wexmoral::Drive {
namespace {

/// A plain pass is timed this often among the frames, so that both see the same load on the machine.
constexpr std::size_t FramesPerPlainPass = 10;

double Milliseconds(double seconds) {
    // Rounds to hundredths of a millisecond: 0.0123456 s becomes 1235 and then 12.35.
    return std::round(seconds * 1e5) / 100;
}

// Takes a copy because nth_element reorders it; the caller's frames must stay in time order. For
// an even count this is the upper of the two middle values, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

template <class Measure>
std::vector<double> Each(const auto& frames, Measure measure) {
    std::vector<double> values;
    values.reserve(frames.size());
    for (const auto& frame : frames) values.push_back(measure(frame));
    return values;
}

} // namespace

FrameProfile::FrameProfile(bool drawEachFrame, ResidentPeak& peak) : drawing(drawEachFrame), residentPeak(peak) {
    // The driver has no window, so drawing needs a context of its own before the first Record.
    if (drawing) Window::EnsureOffscreenContext();
}

void FrameProfile::Record(double updateSeconds, double waitSeconds) {
    Frame& frame = frames.emplace_back(Frame{.update = updateSeconds, .waits = waitSeconds});
    if (!drawing) return;
    Renderer& renderer = Renderer::Get();
    renderer.DrawAndFinish();
    frame.draw = renderer.LastDrawTimes();
    frame.drawCalls = renderer.DrawCalls();
    // True for frames 1, 11, 21 and so on. Starting with the first means that even a short profile
    // has a plain pass to divide by.
    if (frames.size() % FramesPerPlainPass == 1) {
        plainPasses.push_back(residentPeak.Excluding([&] { return renderer.TimePlainPass(); }));
    }
}

nlohmann::ordered_json FrameProfile::Summary(const std::string& label) const {
    const std::vector<double> updates = Each(frames, [](const Frame& frame) { return frame.update; });
    double updateSum = 0;
    for (const double update : updates) updateSum += update;
    nlohmann::ordered_json summary{
        {"label", label},
        {"frames", frames.size()},
        {"timesRealTime", updateSum > 0 ? std::round(frames.size() * Driver::FrameSeconds / updateSum) : 0},
        {"updateMs", {{"median", Milliseconds(Median(updates))}, {"worst", Milliseconds(std::ranges::max(updates))}}},
    };
    if (!drawing || frames.empty()) return summary;

    // The worst frame is the one with the most work of our own. Its parts below all come from that
    // same frame, except mostWaits, which is sought over all frames.
    const auto worst = std::ranges::max_element(frames, {}, &Frame::Work);
    summary["workMs"] = {{"median", Milliseconds(Median(Each(frames, std::mem_fn(&Frame::Work))))},
                         {"worst", Milliseconds(worst->Work())},
                         {"worstUpdate", Milliseconds(worst->update)},
                         {"worstWaits", Milliseconds(worst->waits)},
                         {"mostWaits", Milliseconds(std::ranges::max_element(frames, {}, &Frame::waits)->waits)},
                         {"worstLists", Milliseconds(worst->draw.lists)},
                         {"worstUploads", Milliseconds(worst->draw.uploads)},
                         {"worstAtSeconds", std::round((worst - frames.begin()) * Driver::FrameSeconds * 100) / 100}};

    // The median of the sums, not the sum of two medians. Unlike Work, it includes the waits and
    // the whole draw.
    const double frame = Median(Each(frames, [](const Frame& each) { return each.update + each.draw.total; }));
    const double plainPass = Median(plainPasses);
    summary["frameMs"] = Milliseconds(frame);
    summary["plainPassMs"] = Milliseconds(plainPass);
    // A frame of 8 ms against a plain pass of 2 ms gives 4, a figure that depends less on the
    // machine than milliseconds do.
    summary["plainPasses"] = std::round(frame / plainPass * 10) / 10;
    summary["drawCalls"] = std::ranges::max_element(frames, {}, &Frame::drawCalls)->drawCalls;
    return summary;
}

} // namespace Wexmoral::Drive
