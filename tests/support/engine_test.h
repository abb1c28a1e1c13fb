#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/input/keys.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/world.h"

namespace Wexmoral {

/// More than any file that a test writes or reads back.
constexpr std::uintmax_t LargestTestFile = std::uintmax_t{64} << 20;

/// A headless engine on a virtual 60 Hz clock, with the baked content. A logged error fails the test unless
/// `TakeLogged` claims it.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// False when the time ran out first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds = 10);
    /// Runs short frames a millisecond apart until `done`, however long the threads that it waits for take on a busy
    /// machine: one that never gets there leaves the test to its time-out. For a real clock.
    void RunUntilDone(const std::function<bool()>& done);

    /// A press and release of a key within the next frame, which it runs.
    void TapKey(Key key);

    /// Ends the engine and starts another from `options`.
    void RestartEngine();

    /// Removes the logged warnings and errors that contain `part`, and counts them.
    int TakeLogged(std::string_view part);

    EngineOptions options;
    std::optional<Engine> engine;

private:
    struct Message {
        LogLevel level;
        std::string text;
    };

    std::vector<Message> logged;
    Log::Listener listener;
};

} // namespace Wexmoral

/// Compares two Vec2.
#define EXPECT_VEC_NEAR(actual, expected, tolerance)            \
    do {                                                        \
        const ::Wexmoral::Vec2 actualValue = (actual);          \
        const ::Wexmoral::Vec2 expectedValue = (expected);      \
        EXPECT_NEAR(actualValue.x, expectedValue.x, tolerance); \
        EXPECT_NEAR(actualValue.y, expectedValue.y, tolerance); \
    } while (false)
