#include <chrono>
#include <limits>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_files.h"
#include "engine/audio/voice.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/content/content.h"
#include "engine/platform/system.h"
#include "support/engine_test.h"
#include "support/gate.h"
#include "support/sound.h"

namespace Wexmoral {
namespace {

// Each frame of a counting clip tells its own place in the clip, so that a stem out of step shows at once.
constexpr int CountedFrames = 20000;

std::int16_t CountAt(std::int64_t frame) {
    return static_cast<std::int16_t>(frame % CountedFrames + 1);
}

/// A decoder of the counting clip that a test may hold back, as a loaded machine or a slow disk would.
class CountingSource final : public StreamSource {
public:
    void Seek(int frame) override { at = frame; }
    int Read(std::span<std::int16_t> output) override {
        gate.Pass();
        const auto frames = static_cast<int>(output.size()) / MixChannels;
        for (int frame = 0; frame < frames; ++frame) {
            output[frame * MixChannels] = output[frame * MixChannels + 1] = CountAt(at + frame);
        }
        at += frames;
        framesRead += frames;
        return frames;
    }
    std::size_t HeldBytes() const override { return 0; }

    void Hold() { gate.Hold(); }
    void Release() { gate.Let(); }
    /// Over every seek.
    std::int64_t FramesRead() const { return framesRead; }

private:
    Gate gate;
    std::int64_t at = 0;
    std::atomic<std::int64_t> framesRead = 0;
};

constexpr ClipFormat CountedFormat{.frames = CountedFrames, .channels = 2, .sampleRate = MixRate};

/// Heard at full scale: the sample that a frame played, as a count.
int CountHeard(float sample, float gain) {
    return RoundToInt(sample / gain * FullScale);
}

/// A device pulls the mix a buffer at a time while the feeder comes round between its pulls, filling every ring, but
/// for one stall of the decoding. Gives the underruns, and checks that each frame played its own sample or nothing.
int UnderrunsThroughAStall(int ringFrames, double stallSeconds, int bufferFrames = 1024) {
    ClipStream stream(CountedFormat, 0, ringFrames, [&] { return std::make_unique<CountingSource>(); }, {});
    Voice voice;
    voice.Start(CountedFormat, 0, std::nullopt, {.loop = true}, &stream);

    const auto stallFrom = std::int64_t{3} * MixRate;
    const auto stallTo = stallFrom + RoundToInt(stallSeconds * MixRate);
    std::vector<float> buffer(static_cast<std::size_t>(bufferFrames) * MixChannels);
    int underruns = 0;
    for (std::int64_t played = 0; played < std::int64_t{6} * MixRate; played += bufferFrames) {
        if (played < stallFrom || played >= stallTo) {
            while (stream.Fill(bufferFrames)) {
            }
        }
        std::ranges::fill(buffer, 0.0f);
        voice.Mix(played, bufferFrames, buffer.data());
        underruns += stream.TakeUnderruns();
        for (int frame = 0; frame < bufferFrames; ++frame) {
            const int heard = CountHeard(buffer[frame * MixChannels], 1);
            if (heard != 0) {
                EXPECT_EQ(heard, CountAt(played + frame)) << "out of step at frame " << played + frame;
            }
        }
    }
    return underruns;
}

/// A decoder that finds its stream damaged once it has read that many frames.
class DamagedSource final : public StreamSource {
public:
    explicit DamagedSource(int framesBeforeDamage) : sound(framesBeforeDamage) {}
    void Seek(int frame) override { at = frame; }
    int Read(std::span<std::int16_t> output) override {
        if (at >= sound) throw std::runtime_error("A page of the stream is damaged.");
        const int frames = std::min(static_cast<int>(output.size()) / MixChannels, sound - at);
        std::fill_n(output.begin(), frames * MixChannels, std::int16_t{1000});
        at += frames;
        return frames;
    }
    std::size_t HeldBytes() const override { return 0; }

private:
    int sound;
    int at = 0;
};

// A stream holds its decoder only while it decodes for a voice that plays: not while the voice waits to start with its
// ring full, nor once it has decoded to the end of a lap that the voice does not loop. It opens the decoder again where
// the voice needs more, a start or a loop that is asked for late, and each frame still plays its own sample.
TEST(StreamTest, ADecoderIsHeldOnlyWhileItsVoiceNeedsWhatItDecodes) {
    constexpr std::size_t DecoderBytes = 300000;
    constexpr int RingFrames = 4096, BlockFrames = 1024, StartFrame = 4 * BlockFrames;
    /// The counting clip, as a decoder that holds as much as a stem's.
    class Heavy final : public StreamSource {
    public:
        void Seek(int frame) override { counting.Seek(frame); }
        int Read(std::span<std::int16_t> output) override { return counting.Read(output); }
        std::size_t HeldBytes() const override { return DecoderBytes; }

    private:
        CountingSource counting;
    };
    const auto memory = std::make_shared<AudioMemory>();
    int opens = 0;
    ClipStream stream(
        CountedFormat, 0, RingFrames,
        [&] {
            ++opens;
            return std::make_unique<Heavy>();
        },
        AudioMemory::Charge(memory, AudioMemory::Kind::Streamed));
    const auto fill = [&] {
        while (stream.Fill(BlockFrames)) {
        }
    };
    const auto holdsDecoder = [&] { return memory->Footprint().streamedBytes >= DecoderBytes; };
    Voice voice;
    std::vector<float> block(static_cast<std::size_t>(BlockFrames) * MixChannels);
    std::int64_t played = 0;
    const auto play = [&](int blocks) {
        for (int count = 0; count < blocks; ++count, played += BlockFrames) {
            fill();
            std::ranges::fill(block, 0.0f);
            voice.Mix(played, BlockFrames, block.data());
            for (int frame = 0; frame < BlockFrames; ++frame) {
                const std::int64_t clipFrame = played + frame - StartFrame;
                ASSERT_EQ(CountHeard(block[frame * MixChannels], 1), CountAt(clipFrame)) << clipFrame;
            }
        }
    };

    voice.Start(CountedFormat, 0, StartFrame, {}, &stream);
    fill();
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(holdsDecoder()) << "it waits with its ring full";
    played = StartFrame;
    play(2);
    EXPECT_EQ(opens, 2) << "opened again as the voice starts";
    EXPECT_TRUE(holdsDecoder());

    // Its ring runs to the lap's end a ring ahead of the voice.
    const int toTheLapsEnd = (CountedFrames - RingFrames) / BlockFrames + 1;
    play(toTheLapsEnd - 2);
    fill();
    EXPECT_FALSE(holdsDecoder()) << "decoded to the end of a lap that it does not loop";
    voice.Steer({.loop = true});
    play(RingFrames / BlockFrames + 2);
    EXPECT_EQ(opens, 3) << "opened again for the loop asked for late";
    EXPECT_EQ(stream.TakeUnderruns(), 0);
}

// The loader's threads and the streams' open and seek decoders at once, as a bank loads while another plays: each gets
// its own samples. (What they share inside the decoder shows under the thread sanitizer.)
TEST(StreamTest, DecodersOnSeveralThreadsOpenAndSeekAtOnce) {
    const std::string bytes = ReadSoundBytes(System::ExecutableFolder() + "content/audio/music/menu/bass_0.ogg");
    const std::vector<std::int16_t> whole = DecodeVorbisBytes(bytes);
    constexpr int Compared = 512;
    std::vector<std::jthread> threads;
    std::atomic<int> mismatches = 0;
    for (int thread = 0; thread < 3; ++thread) {
        threads.emplace_back([&, thread] {
            std::vector<std::int16_t> read(Compared * MixChannels);
            for (int round = 0; round < 4; ++round) {
                VorbisStream stream(bytes);
                const int start = 7919 * (thread * 4 + round + 1);
                stream.Seek(start);
                stream.Read(read);
                if (!std::ranges::equal(read, std::span(whole).subspan(start * MixChannels, read.size()))) ++mismatches;
            }
        });
    }
    threads.clear();
    EXPECT_EQ(mismatches, 0);
}

class StreamedMusicTest : public EngineTest {
protected:
    /// A streamed clip of the counting samples, decoded by `source`.
    static AudioClipPtr CountingClip(const std::shared_ptr<CountingSource>& source, ClipFormat format = CountedFormat) {
        return std::make_shared<AudioClip>(
            "counting", format, [] { return std::string(); },
            [source](const std::shared_ptr<const std::string>&) { return std::make_unique<Shared>(source); });
    }

    static AudioSource& Play(const AudioClipPtr& clip, float pan, double at) {
        AudioSource& voice = SceneObject::Create("Stem").Add<AudioSource>();
        voice.SetClip(clip);
        voice.SetLoop(true);
        voice.SetPan(pan);
        voice.PlayScheduled(at);
        return voice;
    }

private:
    /// Hands the test's own source to the stream, which takes it for its own.
    class Shared final : public StreamSource {
    public:
        explicit Shared(std::shared_ptr<CountingSource> counted) : source(std::move(counted)) {}
        void Seek(int frame) override { source->Seek(frame); }
        int Read(std::span<std::int16_t> output) override { return source->Read(output); }
        std::size_t HeldBytes() const override { return 0; }

    private:
        std::shared_ptr<CountingSource> source;
    };
};

// The ring that a voice gets, measured as how far its decoding runs ahead of it, rides out the longest stall of the
// decoding with the buffers that the game asks for, where half of it would fall silent, and with the far larger ones
// that a platform may grant, where the least ring would.
TEST_F(StreamedMusicTest, TheRingThatAVoiceGetsRidesOutTheLongestStallOfTheDecodingInStep) {
    const auto ringOfAVoice = [&](int bufferFrames) {
        // Without a device, the output takes whatever buffer it is asked for.
        EXPECT_TRUE(Audio::Get().RequestBufferFrames(bufferFrames));
        const auto source = std::make_shared<CountingSource>();
        constexpr ClipFormat Long{.frames = 10 * MixRate, .channels = 2, .sampleRate = MixRate};
        AudioSource& voice = Play(CountingClip(source, Long), 0, Audio::Now() + 1);
        // The frame's mix fills the ring of a voice that is yet to start, and no more.
        Audio::Get().StartRecording();
        RunFrames(1);
        Audio::Get().StopRecording();
        voice.Stop();
        return static_cast<int>(source->FramesRead());
    };
    constexpr int Asked = 1024, Granted = 8192;
    const int asked = ringOfAVoice(Asked), granted = ringOfAVoice(Granted);
    EXPECT_EQ(UnderrunsThroughAStall(asked, LongestDecodingStall, Asked), 0) << "a ring of " << asked;
    EXPECT_GT(UnderrunsThroughAStall(asked / 2, LongestDecodingStall, Asked), 0) << "a ring of " << asked / 2;
    EXPECT_EQ(UnderrunsThroughAStall(granted, LongestDecodingStall, Granted), 0) << "a ring of " << granted;
    EXPECT_GT(UnderrunsThroughAStall(asked, LongestDecodingStall, Granted), 0) << "a ring of " << asked;
}

// Two stems of a bank start on one sample, one stem's decoder held back for a while: it plays silence where it has
// no samples, and comes back exactly where its partner is.
TEST_F(StreamedMusicTest, ADecoderHeldBackCostsSilenceButNeverAStemOutOfStep) {
    Audio::Get().FeedStreamsOnThread();
    const auto steady = std::make_shared<CountingSource>();
    const auto held = std::make_shared<CountingSource>();
    held->Hold();
    const double start = Audio::Now() + 0.1;
    Play(CountingClip(steady), -1, start);
    Play(CountingClip(held), 1, start);
    const auto startFrame = static_cast<std::int64_t>(std::llround(start * MixRate));
    // Hard to one side, a voice has both sides' power.
    const float sideGain = std::sqrt(2.0f);

    int heardAfterRelease = 0;
    const auto check = [&](const std::vector<float>& stereo, std::int64_t firstFrame, bool released) {
        for (std::size_t frame = 0; frame < stereo.size() / MixChannels; ++frame) {
            const std::int64_t clipFrame = firstFrame + static_cast<std::int64_t>(frame) - startFrame;
            if (clipFrame < 0) continue;
            for (int side = 0; side < MixChannels; ++side) {
                const int heard = CountHeard(stereo[frame * MixChannels + side], sideGain);
                if (heard == 0) continue;
                ASSERT_EQ(heard, CountAt(clipFrame)) << "side " << side << " at frame " << clipFrame;
                if (side == 1 && released) ++heardAfterRelease;
            }
        }
    };
    const auto record = [&](double seconds, bool released) {
        const auto first = static_cast<std::int64_t>(std::llround(Audio::Now() * MixRate));
        Audio::Get().StartRecording();
        RunSeconds(seconds);
        check(Audio::Get().StopRecording(), first, released);
    };

    record(1, false);
    EXPECT_GT(Audio::Get().Underruns(), 0);
    held->Release();
    // However long the feeder's thread takes on a busy machine.
    for (int frames = 0; heardAfterRelease < MixRate / 10; ++frames) {
        ASSERT_LT(frames, 60000) << "the held stem never came back";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        record(FrameSeconds, true);
    }
    EXPECT_EQ(TakeLogged("decoding fell behind"), 1) << "only the first underrun is logged";
}

// A stem whose file turns out damaged as it plays, or whose bytes cannot be read at all, is silent from there on: that
// is its failure, logged as such, and no decoding that fell behind.
TEST_F(StreamedMusicTest, AStreamThatFailsIsSilenceAndNoUnderrun) {
    const auto damaged = std::make_shared<AudioClip>(
        "damaged", CountedFormat, [] { return std::string(); },
        [](const std::shared_ptr<const std::string>&) { return std::make_unique<DamagedSource>(CountedFrames / 2); });
    const auto unreadable = std::make_shared<AudioClip>(
        "unreadable", CountedFormat, []() -> std::string { throw std::runtime_error("The disk is gone."); },
        [](const std::shared_ptr<const std::string>&) { return std::make_unique<DamagedSource>(CountedFrames); });
    Play(damaged, 0, Audio::Now() + 0.1);
    Play(unreadable, 0, Audio::Now() + 0.1);
    Audio::Get().StartRecording();
    RunSeconds(2);
    const std::vector<float> heard = Audio::Get().StopRecording();

    EXPECT_EQ(Audio::Get().Underruns(), 0);
    EXPECT_EQ(TakeLogged("decoding fell behind"), 0);
    EXPECT_EQ(TakeLogged("cannot be decoded further"), 1);
    EXPECT_EQ(TakeLogged("'unreadable' cannot be decoded"), 1);
    EXPECT_EQ(TakeLogged("cannot be played, and stays silent"), 1);
    EXPECT_GT(Peak(heard), 0.01f) << "the damaged stem played up to its damage";
}

// What the music holds is logged once its streams hold what they hold as it plays: a decoder's state is most of a
// stream's bytes, and it opens only after the music has started, and is held only for a voice that plays, not for one
// that waits a phrase ahead with its ring full.
TEST_F(StreamedMusicTest, TheFootprintLoggedAsMusicStartsHoldsItsDecoders) {
    constexpr std::size_t DecoderBytes = 300000;
    /// A decoder of silence that holds as much as a stem's.
    class Heavy final : public StreamSource {
    public:
        void Seek(int) override {}
        int Read(std::span<std::int16_t> output) override {
            std::ranges::fill(output, std::int16_t{0});
            return static_cast<int>(output.size()) / MixChannels;
        }
        std::size_t HeldBytes() const override { return DecoderBytes; }
    };
    const auto clip = std::make_shared<AudioClip>(
        "heavy", CountedFormat, [] { return std::string(); },
        [](const std::shared_ptr<const std::string>&) { return std::make_unique<Heavy>(); });
    std::vector<std::string> lines;
    const Log::Listener listener([&](LogLevel, std::string_view text) {
        if (text.starts_with("[Audio] Holding")) lines.emplace_back(text);
    });

    Audio::Get().StartRecording();
    Play(clip, 0, Audio::Now() + 0.1);
    Play(clip, 0, Audio::Now() + 10);
    Audio::Get().LogFootprint();
    RunFrames(3);
    EXPECT_TRUE(lines.empty()) << "not before the first voice plays";
    RunFrames(6);
    Audio::Get().StopRecording();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(Audio::Get().Footprint().streamedBytes, DecoderBytes);
    EXPECT_LT(Audio::Get().Footprint().streamedBytes, 2 * DecoderBytes) << "the waiting voice holds no decoder";
    EXPECT_NE(lines[0].find(fmt::format("and {} bytes of streamed", Audio::Get().Footprint().streamedBytes)),
              std::string::npos)
        << lines[0];
}

/// A file of a streamed clip, read anew each time a reading of it is made, and damaged from the read after
/// `wholeReads`.
struct ClipFile {
    std::size_t bytes = 100000;
    int wholeReads = std::numeric_limits<int>::max();
    int reads = 0;
};

AudioClipPtr ClipOfFile(const std::shared_ptr<ClipFile>& file) {
    return std::make_shared<AudioClip>(
        "file", CountedFormat,
        [file] {
            if (++file->reads > file->wholeReads) {
                throw ContentError("The file is damaged: the page at byte 4096 fails its checksum.");
            }
            return std::string(file->bytes, 'x');
        },
        [](const std::shared_ptr<const std::string>&) { return std::make_unique<CountingSource>(); });
}

// Once a streamed clip has let go of what its load read, its compressed bytes are held by the voices that play it or
// wait to, one reading shared by all of them, given back when the last one ends and read again for the next.
TEST_F(StreamedMusicTest, AStreamedClipsBytesAreHeldOnlyWhileAVoicePlaysOrAwaitsIt) {
    const auto file = std::make_shared<ClipFile>();
    const AudioClipPtr clip = ClipOfFile(file);
    const auto held = [] { return Audio::Get().Footprint().streamedBytes; };
    // Under the virtual clock the bytes are read as a recording needs them.
    Audio::Get().StartRecording();
    ASSERT_EQ(clip->Load(), ClipState::Loaded);
    AudioSource& playing = Play(clip, 0, Audio::Now() + 0.1);
    AudioSource& waiting = Play(clip, 0, Audio::Now() + 10);
    RunFrames(10);
    EXPECT_EQ(file->reads, 1) << "both voices play what the load read";
    EXPECT_GE(held(), file->bytes);

    clip->LetGoOfBytes();
    playing.Stop();
    RunFrames(2);
    EXPECT_GE(held(), file->bytes) << "the voice that waits holds them";
    waiting.Stop();
    RunFrames(2);
    EXPECT_EQ(held(), 0u) << "no voice holds them, and nothing else";

    AudioSource& next = Play(clip, 0, Audio::Now() + 10);
    Play(clip, 0, Audio::Now() + 20);
    RunFrames(2);
    EXPECT_EQ(file->reads, 2) << "read again for the voices scheduled next, once";
    EXPECT_GE(held(), file->bytes);
    EXPECT_TRUE(next.IsPlaying());
    Audio::Get().StopRecording();
}

// A file that its load read whole but that is damaged by the time a voice reads it again silences that stem alone, as
// a stream that fails while it plays: logged once, and not read again while a voice still holds the failure.
TEST_F(StreamedMusicTest, AFileDamagedAfterItsLoadSilencesItsStemAloneAndIsLoggedOnce) {
    const auto file = std::make_shared<ClipFile>(ClipFile{.bytes = 1000, .wholeReads = 1});
    const AudioClipPtr clip = ClipOfFile(file);
    Audio::Get().StartRecording();
    ASSERT_EQ(clip->Load(), ClipState::Loaded);
    AudioSource& first = Play(clip, 1, Audio::Now() + 10);
    RunFrames(2);
    clip->LetGoOfBytes();
    first.Stop();
    RunFrames(2);
    ASSERT_EQ(file->reads, 1);

    Play(CountingClip(std::make_shared<CountingSource>()), -1, Audio::Now() + 0.1);
    Play(clip, 1, Audio::Now() + 0.1);
    RunSeconds(1);
    AudioSource& again = Play(clip, 1, Audio::Now() + 0.1);
    RunSeconds(1);
    const std::vector<float> heard = Audio::Get().StopRecording();

    EXPECT_EQ(TakeLogged("'file' cannot be played, and stays silent. The file is damaged: the page at byte 4096 fails "
                         "its checksum."),
              1);
    EXPECT_EQ(TakeLogged("[Audio]"), 0) << "logged once";
    EXPECT_EQ(file->reads, 2);
    EXPECT_FALSE(again.IsPlaying());
    EXPECT_EQ(Audio::Get().Underruns(), 0);
    float left = 0, right = 0;
    for (std::size_t frame = heard.size() / 2 / MixChannels; frame < heard.size() / MixChannels; ++frame) {
        left = std::max(left, std::abs(heard[frame * MixChannels]));
        right = std::max(right, std::abs(heard[frame * MixChannels + 1]));
    }
    EXPECT_GT(left, 0) << "the other stem plays on";
    EXPECT_EQ(right, 0) << "the damaged one is silent";
}

// The underruns of a voice's last block still count when the voice is taken for another sound before the frame's
// audio has looked at it.
TEST_F(StreamedMusicTest, AnUnderrunInAVoicesLastBlockCountsWhenTheVoiceIsTakenAgain) {
    Audio::Get().FeedStreamsOnThread();
    const auto held = std::make_shared<CountingSource>();
    held->Hold();
    constexpr ClipFormat Short{.frames = 100, .channels = 2, .sampleRate = MixRate};
    AudioSource& first = Play(CountingClip(held, Short), 0, Audio::Now());
    first.SetLoop(false);
    // It plays out, short of all its samples, within the frame's mix.
    Audio::Get().StartRecording();
    RunFrames(1);
    Audio::Get().StopRecording();
    held->Release();
    ASSERT_FALSE(first.IsPlaying());
    // Another sound takes the voice before the next frame tends it.
    Play(CountingClip(std::make_shared<CountingSource>()), 0, Audio::Now() + 1);
    RunFrames(1);
    EXPECT_GT(Audio::Get().Underruns(), 0);
    EXPECT_EQ(TakeLogged("decoding fell behind"), 1);
}

} // namespace
} // namespace Wexmoral
