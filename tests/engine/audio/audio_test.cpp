#include <chrono>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_files.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"
#include "support/fed_fifo.h"
#include "support/sound.h"

namespace Wexmoral {
namespace {

class AudioTest : public EngineTest {
protected:
    static AudioSource& MakeSource(AudioClipPtr clip) {
        AudioSource& source = SceneObject::Create("Source").Add<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    std::vector<float> Record(double seconds, int channel = 0) {
        return RecordChannel([&] { RunSeconds(seconds); }, channel);
    }

    /// Runs frames until `done`, however long the threads that it waits for take on a busy machine: one that never
    /// gets there leaves the test to its time-out.
    void RunUntil(const std::function<bool()>& done) {
        while (!done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->Frame(0.001);
        }
    }

    /// Each sample tells its own frame number.
    static AudioClipPtr Counter(int frames) {
        return GenerateClip(frames, [](int frame) { return static_cast<float>(frame + 1) / FullScale; });
    }
};

// A damaged sound stays silent, and the log says which and why, as it does for pictures.
TEST_F(AudioTest, ADamagedSoundIsNamedInTheLog) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/sound.ogg";
    const std::vector<std::string> clips = Content::Get().List("audio/effects");
    const auto clip = std::ranges::find_if(clips, [](const std::string& path) { return path.ends_with(".ogg"); });
    ASSERT_NE(clip, clips.end());
    const std::string whole = Content::Get().Read(*clip);
    std::string garbage = "OggS";
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>(i * 37 + 11);

    const std::string cutShort = "it is cut short, or its last page is damaged",
                      foreign = "it is not an Ogg Vorbis stream", unreadable = "it is missing or cannot be read";
    struct Case {
        std::string name, bytes;
        std::string_view reason;
    };
    for (const Case& test :
         {Case{"CutShort", whole.substr(0, whole.size() / 2), cutShort},
          Case{"HeaderOnly", whole.substr(0, 58), cutShort}, Case{"GarbageAfterOggS", garbage, foreign},
          Case{"Wave", "", foreign}, Case{"Fifo", whole.substr(0, 58), unreadable}}) {
        SCOPED_TRACE(test.name);
        // Fed should the measure wait for a writer.
        std::optional<FedFifo> fifo;
        if (test.name == "Fifo") {
            std::filesystem::remove(file);
            fifo.emplace(file, test.bytes);
        } else if (test.name == "Wave") {
            ASSERT_TRUE(WriteWav(file, std::vector<float>(960, 0.25f)));
        } else {
            ASSERT_TRUE(WriteFileAtomically(ToPath(file), test.bytes));
        }
        const std::string address = "audio/effects/" + test.name;
        Content::Get().SetReleaseFiles({{address + ".ogg", ToPath(file)}});
        EXPECT_EQ(AudioClip::Find(address)->State(), ClipState::Failed);
        EXPECT_EQ(TakeLogged(fmt::format("[Audio] The sound '{}' cannot be played: {}.", address, test.reason)), 1);
    }
    Content::Get().ClearReleaseFiles();
}

// The decoder would find a damaged page or a second stream only as it played there: a music stem or an effect of either
// kind fails as its bytes are read, and the log says which and why.
TEST_F(AudioTest, ASoundWithADamagedPageOrASecondStreamIsNamedInTheLog) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    const TemporaryFolder folder;
    for (const std::string address : {"audio/music/versus/bass_0", "audio/effects/wallImpact_0"}) {
        const std::string whole = Content::Get().Read(address + ".ogg");
        std::string flipped = whole;
        flipped[whole.size() / 2] ^= 0x10;
        const std::size_t damagedPage = whole.rfind("OggS", whole.size() / 2);
        const struct {
            std::string name, bytes, fault;
        } cases[] = {
            {"Flipped", flipped, fmt::format("the page at byte {} fails its checksum", damagedPage)},
            {"Chained", whole + whole, fmt::format("it chains a second stream to its first, at byte {}", whole.size())},
        };
        for (const auto& test : cases) {
            SCOPED_TRACE(address + " " + test.name);
            const std::string file = folder.Path() + "/" + test.name + ".ogg";
            ASSERT_TRUE(WriteFileAtomically(ToPath(file), test.bytes));
            Content::Get().SetReleaseFiles({{address + ".ogg", ToPath(file)}});
            const AudioClipPtr clip = AudioClip::Find(address);
            RunUntil([&] { return clip->Load() != ClipState::Loading; });
            EXPECT_EQ(clip->State(), ClipState::Failed);
            EXPECT_EQ(TakeLogged(fmt::format("[Audio] The clip '{}' cannot be decoded. The file is damaged: {}.",
                                             address, test.fault)),
                      1);
        }
    }
    Content::Get().ClearReleaseFiles();
}

TEST_F(AudioTest, ScheduledClipsJoinOnTheExactSample) {
    AudioSource& first = MakeSource(Counter(1000));
    first.SetPosition(100);
    first.PlayScheduled(1234.0 / MixRate);
    AudioSource& second = MakeSource(LevelClip(1));
    second.PlayScheduled((1234.0 + 900) / MixRate);
    EXPECT_TRUE(second.IsPlaying());

    const std::vector<float> heard = Record(0.1);
    EXPECT_EQ(heard[1233], 0);
    EXPECT_EQ(heard[1234] * FullScale, 101);
    EXPECT_EQ(heard[2133] * FullScale, 1000);
    EXPECT_EQ(heard[2134], 0.5f);
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioTest, SilentUnheardAndLateVoicesKeepTheirPlace) {
    Time::SetScale(0);
    AudioSource& silent = MakeSource(Counter(7001));
    silent.SetLoop(true);
    silent.SetVolume(0);
    silent.PlayScheduled(0);
    RunSeconds(60);
    Record(1);
    EXPECT_DOUBLE_EQ(Audio::Now(), 61);

    AudioSource& late = MakeSource(silent.Clip());
    late.SetLoop(true);
    late.PlayScheduled(0);
    EXPECT_EQ(Record(0.1)[0] * FullScale, 61 * MixRate % 7001 + 1);
    EXPECT_EQ(late.Position(), silent.Position());
}

TEST_F(AudioTest, VolumeChangesAndStopsAreRampedButAttacksAreNot) {
    AudioSource& source = MakeSource(LevelClip(2));
    source.Play();
    const std::vector<float> heard = RecordChannel([&] {
        RunFrames(2);
        source.SetVolume(0.2f);
        RunFrames(2);
        source.SetVolume(1);
        RunFrames(2);
        source.Object().DestroyImmediately();
        RunFrames(2);
    });
    EXPECT_EQ(heard.front(), 0.5f);
    EXPECT_FLOAT_EQ(heard[3000], 0.1f);
    EXPECT_EQ(heard.back(), 0);
    EXPECT_LT(LargestStep(heard), 0.002f);
}

TEST_F(AudioTest, OneShotsOverlapAndFollowPitchAndPan) {
    AudioSource& source = MakeSource(nullptr);
    source.SetLoop(true);
    source.SetPitch(2);
    source.SetPan(-1);
    source.PlayOneShot(LevelClip(0.2), 0.5f);
    source.PlayOneShot(LevelClip(0.4), 0.25f);
    const std::vector<float> left = Record(0.15);
    EXPECT_NEAR(left[4799], 0.375f * std::sqrt(2), 1e-5);
    EXPECT_NEAR(left[4800], 0.125f * std::sqrt(2), 1e-5);
    EXPECT_EQ(Peak(Record(0.1, 1)), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, TheLowPassDarkensOnlyMusic) {
    struct Case {
        AudioGroup group;
        double hertz;
        float gain;
    };
    Audio::Get().SetMusicCutoffHz(1200);
    for (const Case& test : {Case{AudioGroup::Music, 100, 1}, Case{AudioGroup::Music, 1200, 0.707f},
                             Case{AudioGroup::Music, 9000, 0.014f}, Case{AudioGroup::Master, 9000, 1}}) {
        AudioSource& source = MakeSource(ToneClip(1, test.hertz));
        source.SetGroup(test.group);
        source.Play();
        Record(0.1);
        EXPECT_NEAR(Peak(Record(0.1)) / 0.5f, test.gain, 0.005) << test.hertz;
        source.Stop();
    }
}

TEST_F(AudioTest, TheFinalFilterSeesTheUnclippedMix) {
    struct Meter : AudioFilter {
        float peak = 0;
        void Process(std::span<float> samples, int) override { peak = std::max(peak, Peak(samples)); }
    };
    const auto meter = std::make_shared<Meter>();
    Audio::Get().SetFinalFilter(meter);
    for (int i = 0; i < 5; ++i) MakeSource(LevelClip(1)).Play();
    EXPECT_EQ(Peak(Record(0.1)), 1);
    EXPECT_EQ(meter->peak, 2.5f);
}

TEST_F(AudioTest, ClipsLoadInTheBackgroundAndAWrongLengthFails) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();

    std::atomic<bool> release = false;
    const auto slow = std::make_shared<AudioClip>("slow", ClipFormat{100, 1, MixRate}, [&] {
        release.wait(false);
        return std::vector<std::int16_t>(100, 16384);
    });
    AudioSource& source = MakeSource(slow);
    source.SetLoop(true);
    source.Play();
    EXPECT_EQ(Peak(Record(0.1)), 0);
    EXPECT_EQ(slow->State(), ClipState::Loading);
    release = true;
    release.notify_one();
    RunUntil([&] { return slow->State() != ClipState::Loading; });
    ASSERT_EQ(slow->State(), ClipState::Loaded);
    EXPECT_EQ(Audio::Get().Footprint().decodedBytes, 100 * sizeof(std::int16_t));
    slow->Unload();
    EXPECT_EQ(Peak(Record(0.1)), 0.5f) << "the voice keeps the samples that it plays";
    source.Stop();
    RunSeconds(0.1);
    EXPECT_EQ(Audio::Get().Footprint().decodedBytes, 0u);

    AudioClip truncated("truncated", {100, 1, MixRate}, [] { return std::vector<std::int16_t>(99); });
    RunUntil([&] { return truncated.Load() != ClipState::Loading; });
    EXPECT_EQ(truncated.State(), ClipState::Failed);
    EXPECT_EQ(TakeLogged("stated length"), 1);
    EXPECT_EQ(AudioClip::Find("audio/no_such_clip")->Load(), ClipState::Failed);
}

TEST_F(AudioTest, TheClockRunsWithADeviceAndWithoutOne) {
    options.virtualClock = false;
    for (const std::string driver : {"dummy", "absent"}) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        RestartEngine();
        EXPECT_TRUE(Audio::Get().RequestBufferFrames(512));
        EXPECT_EQ(Audio::Get().HasDevice(), driver == "dummy");
        EXPECT_EQ(TakeLogged("No sound device"), driver == "absent");

        AudioSource& source = MakeSource(LevelClip(0.05));
        source.Play();
        RunUntil([&] { return !source.IsPlaying(); });
        EXPECT_GT(Audio::Now(), 0.03);
    }
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace Wexmoral
