#include "engine/platform/thread_name.h"

#include <future>
#include <thread>

#include "engine/audio/clip_loader.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/stream_feeder.h"
#include "engine/platform/background_job.h"
#include "engine/platform/disk_writer.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

/// The name of the thread that the music's feeder decodes on, which opens its streams' decoders: this one's clip
/// never has its bytes, so it is asked again each round.
std::string FeederThreadName() {
    std::promise<std::string> seen;
    bool asked = false;
    const auto stream = std::make_shared<ClipStream>(
        ClipFormat{.frames = MixRate, .channels = 2, .sampleRate = MixRate}, 0, StreamRingFrames,
        [&]() -> std::unique_ptr<StreamSource> {
            if (!std::exchange(asked, true)) seen.set_value(ThisThreadName());
            return nullptr;
        },
        AudioMemory::Charge());
    StreamFeeder feeder;
    feeder.Add(stream);
    feeder.RunOnThread();
    return seen.get_future().get();
}

std::string ClipLoaderThreadName() {
    std::promise<std::string> seen;
    const auto samples = std::make_shared<ClipSamples>(
        "named", ClipFormat{.frames = 1, .channels = 1, .sampleRate = MixRate}, AudioClip::Decoder([&] {
            seen.set_value(ThisThreadName());
            return std::vector<std::int16_t>(1);
        }),
        AudioMemory::Charge());
    ClipLoader loader;
    loader.Queue(samples);
    return seen.get_future().get();
}

std::string DiskWriterThreadName() {
    std::string seen;
    DiskWriter writer;
    writer.Write([&] { seen = ThisThreadName(); }).Take();
    return seen;
}

std::string LoaderThreadName() {
    return BackgroundJob<std::string>([] { return ThisThreadName(); }).Take();
}

// A debugger or a profiler tells the game's threads apart by these names. (The HTTP client's is read in its tests.)
TEST(ThreadNameTest, EachThreadOfTheGameNamesItself) {
    const struct {
        std::string (*nameSeen)();
        const char* expected;
    } threads[] = {
        {FeederThreadName, ThreadNames::MusicDecoder},
        {ClipLoaderThreadName, ThreadNames::ClipLoader},
        {DiskWriterThreadName, ThreadNames::DiskWriter},
        {LoaderThreadName, ThreadNames::Loader},
    };
    for (const auto& thread : threads) EXPECT_EQ(thread.nameSeen(), thread.expected);
}

// The system refuses a name past its limit outright: cut, it still tells the thread apart.
TEST(ThreadNameTest, ALongNameIsCutToWhatTheSystemKeeps) {
    std::string seen;
    std::jthread([&] {
        NameThisThread("A name that is far too long");
        seen = ThisThreadName();
    }).join();
    EXPECT_EQ(seen, std::string("A name that is far too long").substr(0, LongestThreadName));
}

} // namespace
} // namespace Wexmoral
