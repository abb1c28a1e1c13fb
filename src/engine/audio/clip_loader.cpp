/*
 * Decodes or reads clips on background threads. `Queue` hands over a weak reference, a worker
 * takes it in order and calls `Decode`, and others learn the result through the atomic `state`,
 * which is set last, after the data, bytes or failure that it vouches for.
 */
#include "engine/audio/clip_loader.h"

#include "engine/base/log.h"
#include "engine/platform/thread_name.h"

namespace Wexmoral {
namespace {

// Enough to have a music bank within a beat or two, and few enough to leave the game its cores.
constexpr std::size_t WorkerCount = 2;

} // namespace

void ClipSamples::Decode() {
    if (state != ClipState::Loading) return;
    try {
        if (reader) {
            bytes = std::make_shared<const std::string>(reader());
            held.Set(bytes->size());
            state = ClipState::Loaded;
            return;
        }
        data = decoder();
        // The interleaved count must match exactly: 1000 stereo frames need 2000 samples, which
        // are then charged as 4000 bytes.
        if (data.size() != static_cast<std::size_t>(format.frames) * format.channels) {
            throw std::runtime_error("It does not have its stated length.");
        }
        held.Set(data.size() * sizeof(std::int16_t));
        state = ClipState::Loaded;
    } catch (const std::exception& error) {
        if (logsFailure) Log::Warning("[Audio] The clip '{}' cannot be decoded. {}", name, error.what());
        data = {};
        failure = error.what();
        state = ClipState::Failed;
    }
}

std::shared_ptr<ClipSamples> ClipSamples::Outcome() const {
    // The empty charge counts nothing, and the bytes are not passed on, so `Bytes` gives null even
    // in the loaded state.
    auto outcome = std::make_shared<ClipSamples>(name, format, reader, AudioMemory::Charge());
    // The failure is written before the state says so.
    const ClipState found = state;
    outcome->failure = failure;
    outcome->state = found;
    return outcome;
}

void ClipLoader::Queue(std::weak_ptr<ClipSamples> samples) {
    {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(samples));
    }
    queued.notify_one();
    // Each call starts one worker until there are two. The mutex does not guard `workers`, so
    // calls must not overlap.
    if (workers.size() == WorkerCount) return;
    workers.emplace_back([this](const std::stop_token& stop) {
        NameThisThread(ThreadNames::ClipLoader);
        while (!stop.stop_requested()) {
            if (const auto next = WaitForNext(stop)) next->Decode();
        }
    });
}

std::shared_ptr<ClipSamples> ClipLoader::WaitForNext(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    if (!queued.wait(lock, stop, [this] { return !queue.empty(); })) return nullptr;
    // Null when nobody holds the samples any more; the worker then goes round for the next.
    std::shared_ptr<ClipSamples> next = queue.front().lock();
    queue.pop_front();
    return next;
}

} // namespace Wexmoral
