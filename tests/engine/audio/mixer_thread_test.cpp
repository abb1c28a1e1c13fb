#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "support/engine_test.h"

// Every allocation of this program passes here, so that a test can see those that a thread of its own makes. (The
// aligned forms keep the runtime's own, and so do their frees.)
namespace {
thread_local bool countingAllocations = false;
std::atomic<int> countedAllocations = 0;

void* Allocate(std::size_t size) {
    if (countingAllocations) ++countedAllocations;
    return std::malloc(size ? size : 1);
}
// Out of line, or the compiler takes a freed block for one of its own operator new's.
[[gnu::noinline]] void Release(void* block) {
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace Wexmoral {
namespace {

constexpr ClipFormat Stereo{.frames = MixRate, .channels = 2, .sampleRate = MixRate};

/// A decoder that gives a constant level, at once.
class LevelSource final : public StreamSource {
public:
    void Seek(int) override {}
    int Read(std::span<std::int16_t> output) override {
        std::ranges::fill(output, std::int16_t{8000});
        return static_cast<int>(output.size()) / MixChannels;
    }
    std::size_t HeldBytes() const override { return 0; }
};

class HalvingFilter final : public AudioFilter {
public:
    void Process(std::span<float> samples, int) override {
        for (float& sample : samples) sample *= 0.5f;
    }
};

// The device's thread must never wait for another nor for the system, or the sound breaks up: while it mixes decoded
// and streamed voices, through a stream that falls behind, the music's filter sweeping, the final filter, voices
// steered and stopped, it allocates nothing and logs nothing. (Its lock-free atomics are checked where they are
// declared; it takes no lock of its own.)
TEST(MixerThreadTest, NeverAllocatesNorLogs) {
    const auto mixer = std::make_unique<Mixer>();
    HalvingFilter filter;
    mixer->finalFilter = &filter;
    const std::vector<std::int16_t> decoded(static_cast<std::size_t>(Stereo.frames) * MixChannels, 4000);
    mixer->voices[0].Start(Stereo, 0, std::nullopt, {.loop = true});
    mixer->voices[0].SetSamples(decoded.data());
    ClipStream stream(Stereo, 0, StreamRingFrames, [] { return std::make_unique<LevelSource>(); }, {});
    mixer->voices[1].Start(Stereo, 0, std::int64_t{256}, {.loop = true, .group = AudioGroup::Music}, &stream);
    mixer->voices[2].Start(Stereo, 0, std::nullopt, {.volume = 0.5f});
    mixer->voices[2].SetSamples(decoded.data());

    std::atomic<std::thread::id> mixing;
    std::atomic<int> loggedWhileMixing = 0;
    const Log::Listener listener([&](LogLevel, std::string_view) {
        if (std::this_thread::get_id() == mixing.load()) ++loggedWhileMixing;
    });
    // The device pulls a block on each turn that the test gives it, so that every change below comes between two
    // blocks, however the threads are scheduled. Its own buffer is the device's, made before it mixes.
    constexpr int Blocks = 400, BlockFrames = 480; // not the mixer's own block, so that it splits them
    std::atomic<int> turn = 0, mixed = 0;
    std::jthread device([&] {
        std::vector<float> buffer(static_cast<std::size_t>(BlockFrames) * MixChannels);
        mixing = std::this_thread::get_id();
        countingAllocations = true;
        for (int block = 0; block < Blocks; ++block) {
            while (turn <= block) std::this_thread::yield();
            mixer->Mix(buffer);
            ++mixed;
        }
        countingAllocations = false;
    });
    // The feeder's part and the main thread's between the pulls: the stream starts late, and comes in pieces.
    for (int block = 0; block < Blocks; ++block) {
        if (block > Blocks / 8) stream.Fill(1024);
        mixer->musicCutoffHz = block % 2 ? 800.0f : OpenCutoffHz;
        mixer->voices[0].Steer({.volume = static_cast<float>(block % 7) / 7, .loop = true});
        if (block == Blocks / 2) mixer->voices[2].Stop();
        ++turn;
        while (mixed <= block) std::this_thread::yield();
    }
    device.join();
    EXPECT_EQ(countedAllocations, 0);
    EXPECT_EQ(loggedWhileMixing, 0);
    EXPECT_GT(stream.TakeUnderruns(), 0) << "the stream never fell behind, so its way was not taken";
}

} // namespace
} // namespace Wexmoral
