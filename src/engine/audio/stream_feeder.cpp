#include "engine/audio/stream_feeder.h"

#include <chrono>

#include "engine/platform/thread_name.h"

namespace Wexmoral {
namespace {

// Far less than a device's buffer: a ring never waits long for its next round.
constexpr auto IdleWait = std::chrono::milliseconds(4);

} // namespace

void StreamFeeder::Add(const std::shared_ptr<ClipStream>& stream) {
    {
        const std::lock_guard lock(mutex);
        std::erase_if(streams, [](const std::weak_ptr<ClipStream>& known) { return known.expired(); });
        streams.push_back(stream);
        anyAdded = true;
    }
    added.notify_one();
}

void StreamFeeder::RunOnThread() {
    if (!RunsOnThread()) thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void StreamFeeder::FillAll() {
    if (RunsOnThread()) return;
    while (FillRound()) {
    }
}

bool StreamFeeder::FillRound() {
    round.clear();
    {
        const std::lock_guard lock(mutex);
        for (const std::weak_ptr<ClipStream>& stream : streams) {
            if (auto live = stream.lock()) round.push_back(std::move(live));
        }
    }
    bool worked = false;
    for (const std::shared_ptr<ClipStream>& stream : round) worked = stream->Fill(RoundFrames) || worked;
    // The last hold on a stream that has ended may be this one.
    round.clear();
    return worked;
}

void StreamFeeder::Run(const std::stop_token& stop) {
    NameThisThread(ThreadNames::MusicDecoder);
    while (!stop.stop_requested()) {
        if (FillRound()) continue;
        std::unique_lock lock(mutex);
        added.wait_for(lock, stop, IdleWait, [this] { return std::exchange(anyAdded, false); });
    }
}

} // namespace Wexmoral
