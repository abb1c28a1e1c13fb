#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/screen.h"

namespace Wexmoral {

struct EngineOptions {
    std::string contentFolder;
    /// Where the preferences live. Empty keeps them in memory.
    std::string dataFolder;
    /// The read-only files that ship with the game. Empty for the executable's folder.
    std::string packageFolder;
    Resolution screenSize{1920, 1080};
    bool phone = false;
    std::string locale = "en_US";
    std::uint64_t seed = 1;
    /// Time passes only through `Frame`, so that a run can be repeated exactly.
    bool virtualClock = true;
    /// Play through the sound device if there is one. Never under a virtual clock.
    bool soundDevice = true;
};

/// Owns the engine's services and runs the frame. It needs no window, graphics context or sound device.
class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();

    /// Advances the game by one frame of that many unscaled seconds. Drawing is apart from it.
    void Frame(double seconds);

private:
    struct Services;

    std::unique_ptr<Services> services;
};

} // namespace Wexmoral
