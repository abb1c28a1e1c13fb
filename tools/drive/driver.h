#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "arguments.h"
#include "core/build_switches.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "frame_profile.h"
#include "resident_peak.h"

namespace Wexmoral::Drive {

/// The real game with no window, on a virtual 60 Hz clock.
class Driver {
public:
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr double DefaultTimeout = 10;

    Driver(EngineOptions engineOptions, Core::BuildSwitches buildSwitches);

    /// Starts the game unless it runs already. Until then only the preferences exist.
    void EnsureStarted();
    /// Ends the game, as quitting would, and starts it again from the same data folder.
    void Restart();
    /// Ends the game. Throws if that logs an error.
    void Finish();

    /// Throws CommandError once the game has logged an error.
    void Step();
    void Wait(double seconds);
    /// Calls `act` before each frame.
    void Repeat(double seconds, const std::function<void()>& act);
    /// Throws CommandError, naming what it waited for, when the time runs out.
    void WaitUntil(const std::function<bool()>& condition, double timeout, std::string_view awaited);

    /// From now on, errors that contain the text are only logged.
    void AllowError(std::string text);
    /// Whether a message since the last start contains the text.
    bool Logged(std::string_view text) const;

    /// The script's own randomness, apart from the game's.
    RandomStream random;
    /// The device ids of the plugged pads, by the script's numbers.
    std::map<int, int> pads;
    /// By kind of enemy, the lowest ratio of its bright share to the player's that `glow` has measured.
    std::map<std::string, double> glowRatios;
    /// Records every frame while it is there.
    std::optional<FrameProfile> profile;
    /// What `memory` gives as the most resident memory.
    ResidentPeak residentPeak;
    /// Where `look` finds its reference pictures, and whether it writes them anew instead of comparing.
    std::filesystem::path looksFolder;
    bool recordingLooks = false;

private:
    void ThrowIfErrorLogged() const;

    EngineOptions options;
    Core::BuildSwitches switches;
    std::atomic<bool> errorLogged = false;
    mutable std::mutex logLock;
    std::vector<std::string> messages;
    std::vector<std::string> allowedErrors;
    Log::Listener listener;
    std::optional<Engine> engine;
    bool started = false;
};

} // namespace Wexmoral::Drive
