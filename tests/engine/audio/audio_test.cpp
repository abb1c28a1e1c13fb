/*
 * Plays clips of known content through a whole engine and checks the recorded mix, often to the
 * exact sample, then checks how clips load, fail and are let go. Sources start voices, the engine
 * is run for a stretch of time, and one channel of what it mixed is examined. Tests of loading and
 * of devices turn the virtual clock off and restart the engine, because options count only from a
 * restart, and then run frames until the background work is done. Expected errors are taken from
 * the log and counted.
 */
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
    // Each source gets a scene object of its own, so several can sound at once. The scene owns it;
    // the reference is good until that object is destroyed. The clip may be null for a source that
    // plays only one-shots.
    static AudioSource& MakeSource(AudioClipPtr clip) {
        AudioSource& source = SceneObject::Create("Source").Add<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    // Time runs on between calls, so a second recording begins where the first ended. Channel 0 is
    // the left one, 1 the right.
    std::vector<float> Record(double seconds, int channel = 0) {
        return RecordChannel([&] { RunSeconds(seconds); }, channel);
    }

    /// Each sample tells its own frame number.
    static AudioClipPtr Counter(int frames) {
        // Counting from 1 keeps the first frame apart from silence. Multiplied by FullScale, a
        // sample heard gives its number back: frame 100 reads 101.
        return GenerateClip(frames, [](int frame) { return static_cast<float>(frame + 1) / FullScale; });
    }
};

// A clip takes its format from the content's word, and its file is read only as it loads, off the frame's thread. A
// file that is damaged, or holds another clip than the content states, fails there, and the log says which and why,
// as it does for pictures.
TEST_F(AudioTest, AClipIsReadOnlyAsItLoadsAndADamagedOrMisstatedFileIsNamedThen) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/sound.ogg";
    const std::vector<std::string> clips = Content::Get().List("audio/effects");
    ASSERT_GE(clips.size(), 2u);
    const std::string whole = Content::Get().Read(clips[0]), other = Content::Get().Read(clips[1]);
    const ClipFormat stated = VorbisFormatOf(whole).format;
    ASSERT_GT(stated.frames, 0);
    // Begins with a page's mark, so that the mark alone cannot pass for a page. The rest is
    // computed, and so is the same on each run.
    std::string garbage = "OggS";
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>(i * 37 + 11);
    const ClipFormat misstated = VorbisFormatOf(other).format;
    // Were the two formats equal, the last case below would load without a fault.
    ASSERT_NE(misstated, stated);

    struct Case {
        std::string name, bytes;
        std::string reason;
    };
    // The page that the cut at half the file falls into: the last mark that begins at or before
    // that byte. With pages at 4200 and 8400 in a file of 10000 bytes, the cut at 5000 damages the
    // one at 4200.
    const std::size_t lastPage = whole.rfind("OggS", whole.size() / 2);
    for (const Case& test : {
             Case{"CutShort", whole.substr(0, whole.size() / 2),
                  fmt::format("The file is damaged: the page at byte {} is cut short.", lastPage)},
             Case{"HeaderOnly", whole.substr(0, 58),
                  "The file is damaged: it is cut short, or its last page is damaged."},
             Case{"GarbageAfterOggS", garbage, "The file is damaged: the bytes at 0 are no Ogg page."},
             Case{"Wave", "", "The file is damaged: the bytes at 0 are no Ogg page."},
             Case{"Fifo", whole.substr(0, 58), "The file is missing or damaged."},
             Case{"Missing", "", "The file is missing or damaged."},
             Case{"AnotherClip", other,
                  // Every effect is mono, at the mix's rate.
                  fmt::format(
                      "It holds {} mono frames at 48000 Hz, where the content states {} mono frames at 48000 Hz.",
                      misstated.frames, stated.frames)},
         }) {
        SCOPED_TRACE(test.name);
        // Fed should the load wait for a writer.
        std::optional<FedFifo> fifo;
        // Clears what the case before left, be it a file or a pipe. For "Missing" this is all the
        // preparation there is.
        std::filesystem::remove(file);
        if (test.name == "Fifo") {
            fifo.emplace(file, test.bytes);
        } else if (test.name == "Wave") {
            ASSERT_TRUE(WriteWav(file, std::vector<float>(960, 0.25f)));
        } else if (test.name != "Missing") {
            ASSERT_TRUE(WriteFileAtomically(ToPath(file), test.bytes));
        }
        const std::string address = "audio/effects/" + test.name;
        Content::Get().SetReleaseFiles({{address + ".ogg", ToPath(file)}});
        const AudioClipPtr clip = AudioClip::Find(address, stated);
        EXPECT_EQ(clip->State(), ClipState::Unloaded) << "nothing is read before it loads";
        // Load both starts the work and tells how it stands, so it can be called on every frame.
        // The count of 1 below shows that these repeated calls do not repeat the message.
        RunUntilDone([&] { return clip->Load() != ClipState::Loading; });
        EXPECT_EQ(clip->State(), ClipState::Failed);
        EXPECT_EQ(TakeLogged(fmt::format("[Audio] The clip '{}' cannot be decoded. {}", address, test.reason)), 1);
    }
    // The replacements point into a folder that goes away with this test.
    Content::Get().ClearReleaseFiles();

    // Without a format the clip has failed as soon as it is found, before any Load.
    const AudioClipPtr unstated = AudioClip::Find("audio/effects/Unstated", {});
    EXPECT_EQ(unstated->State(), ClipState::Failed);
    EXPECT_EQ(TakeLogged("[Audio] The sound 'audio/effects/Unstated' cannot be played: no format is given for it."), 1);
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
        // Flipping one bit always changes the byte, and leaves the file's length and page marks to
        // the checksum's test alone.
        flipped[whole.size() / 2] ^= 0x10;
        const std::size_t damagedPage = whole.rfind("OggS", whole.size() / 2);
        // In the chained case every page is intact and only the second beginning is at fault, at
        // the first byte after the whole file.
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
            // The format comes from the undamaged bytes, so a mismatch cannot be what fails the
            // clip.
            const AudioClipPtr clip = AudioClip::Find(address, VorbisFormatOf(whole).format);
            RunUntilDone([&] { return clip->Load() != ClipState::Loading; });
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
    // From frame 100 of 1000, 900 frames remain: they fill samples 1234 to 2133, reading 101 to
    // 1000, and the second clip takes over at 2134.
    first.SetPosition(100);
    first.PlayScheduled(1234.0 / MixRate);
    AudioSource& second = MakeSource(LevelClip(1));
    second.PlayScheduled((1234.0 + 900) / MixRate);
    // A scheduled source counts as playing even before its start.
    EXPECT_TRUE(second.IsPlaying());

    const std::vector<float> heard = Record(0.1);
    EXPECT_EQ(heard[1233], 0);
    EXPECT_EQ(heard[1234] * FullScale, 101);
    EXPECT_EQ(heard[2133] * FullScale, 1000);
    EXPECT_EQ(heard[2134], 0.5f);
    EXPECT_FALSE(first.IsPlaying());
}

TEST_F(AudioTest, SilentUnheardAndLateVoicesKeepTheirPlace) {
    // The audio clock must run on though the game's time stands still.
    Time::SetScale(0);
    // A second is no whole number of loops of 7001 frames, so a voice that lost its place would
    // show it.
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
    // Scheduled 61 seconds in the past, the voice joins where it would have been by now. At 48000
    // Hz that is frame 2928000, which leaves 1582 after whole loops, so the first sample reads
    // 1583.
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
        // The voice has to fade out although its source is already gone.
        source.Object().DestroyImmediately();
        RunFrames(2);
    });
    EXPECT_EQ(heard.front(), 0.5f);
    EXPECT_FLOAT_EQ(heard[3000], 0.1f);
    EXPECT_EQ(heard.back(), 0);
    // The first sample is at full level at once, but later changes are spread: at under 0.002 a
    // sample, the fall from 0.5 to 0 takes more than 250 samples.
    EXPECT_LT(LargestStep(heard), 0.002f);
}

TEST_F(AudioTest, OneShotsOverlapAndFollowPitchAndPan) {
    AudioSource& source = MakeSource(nullptr);
    // One-shots ignore the loop, or the first would start again at sample 4800.
    source.SetLoop(true);
    source.SetPitch(2);
    source.SetPan(-1);
    source.PlayOneShot(LevelClip(0.2), 0.5f);
    source.PlayOneShot(LevelClip(0.4), 0.25f);
    const std::vector<float> left = Record(0.15);
    // At pitch 2 the clip of 0.2 s lasts 4800 samples. Until then the levels add up to 0.5 * 0.5 +
    // 0.5 * 0.25 = 0.375, afterwards 0.125 is left. Panned fully to one side, a voice gains a
    // factor of the square root of 2 there.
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
    // At the cutoff itself the gain is 0.707, or 3 dB down. The same 9000 Hz that all but vanishes
    // from the music passes whole in the other group.
    for (const Case& test : {Case{AudioGroup::Music, 100, 1}, Case{AudioGroup::Music, 1200, 0.707f},
                             Case{AudioGroup::Music, 9000, 0.014f}, Case{AudioGroup::Master, 9000, 1}}) {
        AudioSource& source = MakeSource(ToneClip(1, test.hertz));
        source.SetGroup(test.group);
        source.Play();
        // Thrown away, so that the filter has settled and the fade of the tone before is over when
        // the peak is measured.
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
    // Five voices at 0.5 add up to 2.5, which the filter must see before the output is clipped to
    // 1.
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
        // Holds the loading thread until the test lets go, so that the clip is surely still
        // loading when it is checked. If the flag is already set, the wait returns at once.
        release.wait(false);
        return std::vector<std::int16_t>(100, 16384);
    });
    AudioSource& source = MakeSource(slow);
    source.SetLoop(true);
    // Play starts the load by itself. The voice is silent until the samples arrive, and the frame
    // does not wait for them.
    source.Play();
    EXPECT_EQ(Peak(Record(0.1)), 0);
    EXPECT_EQ(slow->State(), ClipState::Loading);
    release = true;
    release.notify_one();
    RunUntilDone([&] { return slow->State() != ClipState::Loading; });
    ASSERT_EQ(slow->State(), ClipState::Loaded);
    EXPECT_EQ(Audio::Get().Footprint().decodedBytes, 100 * sizeof(std::int16_t));
    // The clip gives up its samples while the voice still reads them, so their memory is freed
    // only once the voice has stopped and faded.
    slow->Unload();
    EXPECT_EQ(Peak(Record(0.1)), 0.5f) << "the voice keeps the samples that it plays";
    source.Stop();
    RunSeconds(0.1);
    EXPECT_EQ(Audio::Get().Footprint().decodedBytes, 0u);

    // One sample fewer than the 100 stated is refused, not padded.
    AudioClip truncated("truncated", {100, 1, MixRate}, [] { return std::vector<std::int16_t>(99); });
    RunUntilDone([&] { return truncated.Load() != ClipState::Loading; });
    EXPECT_EQ(truncated.State(), ClipState::Failed);
    EXPECT_EQ(TakeLogged("stated length"), 1);
}

TEST_F(AudioTest, TheClockRunsWithADeviceAndWithoutOne) {
    options.virtualClock = false;
    for (const std::string driver : {"dummy", "absent"}) {
        // Set before the restart, in which the device is opened. SDL has a driver called "dummy"
        // and none called "absent".
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        RestartEngine();
        EXPECT_TRUE(Audio::Get().RequestBufferFrames(512));
        EXPECT_EQ(Audio::Get().HasDevice(), driver == "dummy");
        EXPECT_EQ(TakeLogged("No sound device"), driver == "absent");

        AudioSource& source = MakeSource(LevelClip(0.05));
        source.Play();
        // Ends only if the clock advances by itself, which it must do without a device too.
        RunUntilDone([&] { return !source.IsPlaying(); });
        EXPECT_GT(Audio::Now(), 0.03);
    }
    // The environment belongs to the process and would carry over into later tests.
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace Wexmoral
