/*
 * Owns the engine and moves the game on by fixed frames, so that waits are counted in frames and
 * not in real time. Wait, Repeat and WaitUntil all go through Step, which runs one frame, feeds
 * the profile if there is one and turns logged errors into CommandError. The log listener fills
 * the messages and the error flag behind a lock, and Restart replaces the engine while listener
 * and allowed errors stay.
 */
#include "driver.h"

#include "app/game.h"
#include "engine/audio/audio.h"
#include "engine/base/stopwatch.h"
#include "engine/platform/background_job.h"

namespace Wexmoral::Drive {

// Members are initialised in the header's order, which matters here: random reads the seed before
// the options are moved away, and the listener exists before the engine, so messages from the
// engine's own construction are caught.
Driver::Driver(EngineOptions engineOptions, Core::BuildSwitches buildSwitches)
    : random(~engineOptions.seed),
      options(std::move(engineOptions)),
      switches(buildSwitches),
      listener([this](LogLevel level, std::string_view text) {
          const std::scoped_lock lock(logLock);
          messages.emplace_back(text);
          const auto allowed = [&](const std::string& part) { return text.find(part) != std::string_view::npos; };
          // Nothing clears the flag, so AllowError must come before the error it is meant for.
          if (level == LogLevel::Error && std::ranges::none_of(allowedErrors, allowed)) errorLogged = true;
      }),
      engine(std::in_place, options) {}

void Driver::EnsureStarted() {
    if (!std::exchange(started, true)) App::StartGame(switches);
}

void Driver::Restart() {
    // The old engine ends before the messages are cleared, so what it logs on the way out does not
    // count for the new run. The pads go as well, since their ids belonged to it.
    engine.reset();
    {
        const std::scoped_lock lock(logLock);
        messages.clear();
    }
    engine.emplace(options);
    pads.clear();
    App::StartGame(switches);
}

void Driver::AllowError(std::string text) {
    const std::scoped_lock lock(logLock);
    allowedErrors.push_back(std::move(text));
}

bool Driver::Logged(std::string_view text) const {
    const std::scoped_lock lock(logLock);
    return std::ranges::any_of(messages,
                               [&](const std::string& message) { return message.find(text) != std::string::npos; });
}

void Driver::Finish() {
    // The engine goes first so that errors logged during its shutdown are seen by the check. No
    // Step may follow, as there is no engine left.
    engine.reset();
    ThrowIfErrorLogged();
}

void Driver::ThrowIfErrorLogged() const {
    if (errorLogged) throw CommandError("the game logged an error");
}

void Driver::Step() {
    const Stopwatch update;
    const double waitedBefore = JobWaits::Seconds();
    engine->Frame(FrameSeconds);
    if (profile) profile->Record(update.Seconds(), JobWaits::Seconds() - waitedBefore);
    ThrowIfErrorLogged();
    // Without a device the rings are filled before each mix, so that a stem that lacks its samples is a fault.
    if (const int underruns = Audio::Get().Underruns(); underruns > 0) {
        throw CommandError(fmt::format("the streamed music fell behind its decoding {} times", underruns));
    }
}

void Driver::Wait(double seconds) {
    Repeat(seconds, [] {});
}

void Driver::Repeat(double seconds, const std::function<void()>& act) {
    for (int frames = RoundToInt(seconds / FrameSeconds); frames > 0; --frames) {
        act();
        Step();
    }
}

void Driver::WaitUntil(const std::function<bool()>& condition, double timeout, std::string_view awaited) {
    // The condition is tested before the first frame, so one that already holds costs no time. A
    // timeout of 10 seconds gives 600 frames and 601 tests.
    for (int frames = RoundToInt(timeout / FrameSeconds); !condition(); Step()) {
        if (frames-- <= 0) throw CommandError(fmt::format("waited {} s in vain for {}", timeout, awaited));
    }
}

} // namespace Wexmoral::Drive
