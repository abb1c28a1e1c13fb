/*
 * Runs an engine whose time moves as these helpers call Frame, one step at a time. The listener
 * gathers warnings and errors before the first engine starts, and the destructor turns the errors
 * still unclaimed into test failures.
 */
#include "support/engine_test.h"

#include <chrono>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/system.h"

namespace Wexmoral {

EngineTest::EngineTest()
    : listener([this](LogLevel level, std::string_view text) {
          if (level != LogLevel::Info) logged.push_back({level, std::string(text)});
      }) {
    Log::SetConsoleLevel(LogLevel::Warning);
    options.contentFolder = System::ExecutableFolder() + "content";
    RestartEngine();
}

EngineTest::~EngineTest() {
    // The engine ends before the messages are checked, so an error logged as it shuts down still
    // fails the test.
    engine.reset();
    for (const Message& message : logged) {
        if (message.level == LogLevel::Error) ADD_FAILURE() << "Unexpected error: " << message.text;
    }
}

void EngineTest::TapKey(Key key) {
    for (const bool down : {true, false}) Input::Get().PostButton(Input::Keys().id, static_cast<int>(key), down);
    RunFrames();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(FrameSeconds);
}

void EngineTest::RunSeconds(double seconds) {
    RunFrames(RoundToInt(seconds / FrameSeconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    // The condition is tested before the first frame and again after the last: 0.05 seconds allow
    // 3 frames and 4 tests.
    for (int frames = RoundToInt(timeoutSeconds / FrameSeconds); !condition(); RunFrames()) {
        if (frames-- <= 0) return false;
    }
    return true;
}

void EngineTest::RunUntilDone(const std::function<bool()>& done) {
    constexpr double ShortFrame = 0.001;
    while (!done()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Frame(ShortFrame);
    }
}

void EngineTest::RestartEngine() {
    // emplace destroys the old engine before it builds the next, so the two never overlap.
    engine.emplace(options);
}

int EngineTest::TakeLogged(std::string_view part) {
    return static_cast<int>(
        std::erase_if(logged, [&](const Message& message) { return message.text.find(part) != std::string::npos; }));
}

} // namespace Wexmoral
