#include "support/sound.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/startup/scene_names.h"
#include "engine/audio/sound_files.h"
#include "engine/audio/vorbis_decoder.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "feel/audio/audio_content.h"
#include "feel/audio/audio_peak_guard.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/audio/music_director.h"
#include "feel/audio/music_suite.h"
#include "feel/audio/sound_set.h"
#include "feel/audio/stems/adaptive_stem_player.h"
#include "feel/powerup_type.h"
#include "support/game_test.h"
#include "support/slow_disk.h"

namespace Wexmoral::TwoD {
namespace {

using SoundTest = GameTest;

TEST_F(SoundTest, EverySlotModeAndFlagHasItsSound) {
    for (const SoundSlot& slot : AudioContent::Sounds()->Slots()) EXPECT_TRUE(slot.clip && slot.clip->Seconds() > 0);
    EXPECT_EQ(AudioContent::FlagClips().size(), 9u);

    const auto suite = AudioContent::Suite();
    EXPECT_EQ(suite->Arrangements().size(), 3u + 2 * LastMusicChapter);
    for (const auto* arrangement : suite->Arrangements()) EXPECT_TRUE(arrangement->IsComplete());
    EXPECT_FALSE(suite->phaseLinkedPairs.empty());
    for (const auto& pair : suite->phaseLinkedPairs) EXPECT_TRUE(pair.IsComplete());
}

TEST_F(SoundTest, OnlyAVariedEventReadsItsVariants) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/sounds.json";
    ASSERT_TRUE(WriteFileAtomically(ToPath(file), R"({"effects": {
        "wallImpact": {"clip": "audio/effects/wallImpact_0",
                       "variants": ["audio/effects/wallImpact_0", "audio/effects/wallImpact_1"]},
        "uiConfirm": {"clip": "audio/effects/uiConfirm_0",
                      "variants": ["audio/effects/uiConfirm_0", "audio/effects/uiBack_0"]}}})"));
    Content::Get().SetReleaseFiles({{"audio/sounds.json", ToPath(file)}});
    const auto sounds = AudioContent::Sounds();
    Content::Get().ClearReleaseFiles();

    EXPECT_EQ((*sounds)[Sound::WallImpact].variants.size(), 2u);
    EXPECT_TRUE((*sounds)[Sound::UiConfirm].variants.empty()) << "a single event always plays its one clip";
}

// The content states the format of every clip it has, so that none is read before it loads, and each file holds just
// what is stated for it.
TEST_F(SoundTest, EveryClipDecodesToItsStatedFormatAndHoldsNoMore) {
    std::map<std::string, AudioClipPtr> clips;
    for (const SoundSlot& slot : AudioContent::Sounds()->Slots()) {
        if (slot.clip) clips[slot.clip->Name()] = slot.clip;
        for (const AudioClipPtr& variant : slot.variants) clips[variant->Name()] = variant;
    }
    for (const AudioClipPtr& flag : AudioContent::FlagClips()) clips[flag->Name()] = flag;
    for (const auto* bank : AudioContent::Suite()->AdaptiveBanks()) {
        for (const auto& layer : bank->layers) {
            for (const AudioClipPtr& stem : layer) clips[stem->Name()] = stem;
        }
    }
    for (const std::string& path : Content::Get().List("audio")) {
        if (!path.ends_with(".ogg")) continue;
        EXPECT_TRUE(clips.contains(path.substr(0, path.size() - 4))) << path;
    }
    for (const auto& [name, clip] : clips) {
        const ClipFormat& format = clip->Format();
        const std::vector<std::int16_t> samples =
            DecodeVorbisBytes(ReadSoundOfFormat(Content::Get().Folder() + "/" + name + ".ogg", format));
        EXPECT_EQ(std::ssize(samples), format.frames * format.channels) << name;
        // The samples are kept while the clip is loaded, two music banks of them at a match's start.
        EXPECT_EQ(samples.capacity(), samples.size()) << name;
    }
}

// A stem streams from wherever the music starts it, on the sixteenths of a change of bank or anywhere a resumed
// phrase was, and round again when it loops: each time with the very samples of the whole decoded clip.
TEST_F(SoundTest, AStreamedStemReadsItsDecodedSamplesFromAnyFrameAndRoundItsLoop) {
    constexpr int Compared = 2000;
    std::set<std::string> stems;
    for (const auto* bank : AudioContent::Suite()->AdaptiveBanks()) {
        for (const auto& clips : bank->layers) {
            for (const AudioClipPtr& clip : clips) {
                EXPECT_TRUE(clip->Streams()) << clip->Name();
                stems.insert(clip->Name());
            }
        }
    }
    for (const std::string& stem : stems) {
        const std::string bytes = ReadSoundBytes(Content::Get().Folder() + "/" + stem + ".ogg");
        const std::vector<std::int16_t> whole = DecodeVorbisBytes(bytes);
        VorbisStream stream(bytes);
        const int frames = static_cast<int>(whole.size()) / MixChannels;
        std::vector<int> starts{1, 4799, 77777};
        for (int sixteenth = 0; sixteenth < SixteenthsPerPhrase; ++sixteenth) {
            starts.push_back(frames / SixteenthsPerPhrase * sixteenth);
        }
        starts.push_back(frames - Compared);
        std::vector<std::int16_t> read(Compared * MixChannels);
        for (const int start : starts) {
            stream.Seek(start);
            ASSERT_EQ(stream.Read(read), Compared) << stem;
            ASSERT_TRUE(std::ranges::equal(read, std::span(whole).subspan(start * MixChannels, read.size())))
                << stem << " from frame " << start;
        }
        EXPECT_EQ(stream.Read(read), 0) << stem << " ends where its decoded clip does";
        stream.Seek(0);
        ASSERT_EQ(stream.Read(read), Compared);
        EXPECT_TRUE(std::ranges::equal(read, std::span(whole).first(read.size()))) << stem << " round its loop";
    }
}

TEST_F(SoundTest, AFileThatIsCutShortIsNoClip) {
    const std::string whole = Content::Get().Read(AudioContent::FlagClips().front()->Name() + ".ogg");
    for (const std::size_t size : {std::size_t{0}, std::size_t{60}, whole.size() / 2}) {
        EXPECT_EQ(VorbisFormatOf(whole.substr(0, size)).format, ClipFormat{});
    }
}

// Played in the game, a stem of the fight's music and an effect whose page fails its checksum, or which chains a
// second stream, are named as every other damaged sound is.
TEST_F(SoundTest, AStemOrAnEffectThatIsDamagedWithinIsNamedAsItPlays) {
    const TemporaryFolder folder;
    const std::string stem = "audio/music/versus/bass_0", effect = "audio/effects/uiConfirm_0";
    for (const bool chained : {false, true}) {
        SCOPED_TRACE(chained ? "chained" : "flipped");
        std::map<std::string, std::filesystem::path, std::less<>> damaged;
        for (const std::string& address : {stem, effect}) {
            std::string bytes = Content::Get().ReadPackaged(address + ".ogg");
            bytes = chained ? bytes + bytes : bytes.replace(bytes.size() / 2, 1, 1, ~bytes[bytes.size() / 2]);
            const std::string file = folder.Path() + "/" + std::to_string(damaged.size()) + ".ogg";
            ASSERT_TRUE(WriteFileAtomically(ToPath(file), bytes));
            damaged[address + ".ogg"] = ToPath(file);
        }
        // Standing in for the packaged files from the arena on, as a release's files would.
        Preferences::SetInt("Settings_LanguageConfirmed", 1);
        StartGame();
        Content::Get().SetReleaseFiles(damaged);
        LoadScene("Arena2D");
        GameplayAudio2D::PlayVersusMusic(false);
        GameplayAudio2D::PlayUiConfirm();
        RecordChannel([&] { RunSeconds(2); });
        for (const std::string& address : {stem, effect}) {
            EXPECT_EQ(
                TakeLogged(fmt::format("[Audio] The clip '{}' cannot be decoded. The file is damaged: ", address)), 1)
                << address;
        }
        Content::Get().ClearReleaseFiles();
    }
}

#ifdef __linux__

// On a real clock, as a player's game runs, the frames read no sound: each clip's format is the content's word, and a
// bank's files are read as it loads, on the loader's threads. A disk that holds those reads holds the music alone.
TEST_F(SoundTest, TheFramesOpenNoSoundFileFromTheStartToAFightAndHomeAndASlowDiskHoldsOnlyTheMusic) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    Preferences::SetInt("Settings_LanguageConfirmed", 1);
    SlowDisk disk(std::this_thread::get_id(), {.opens = [](std::string_view path) { return path.ends_with(".ogg"); }});
    const auto plays = [](const MusicArrangementPtr& arrangement) {
        const AdaptiveStemPlayer* stems = GameplayAudio2D::EnsureInstance().Music().Stems();
        return stems && stems->Timeline().Active().music.bank == arrangement->bank.get();
    };
    const auto load = [&](const char* scene) {
        Core::SceneRouter::Load(scene);
        RunUntilDone([] { return !Core::SceneRouter::IsLoading(); });
        ASSERT_EQ(World::Get().SceneName(), scene);
    };

    // The home page comes and plays on while the disk holds every sound that it reads. The check of the content,
    // which reads every file on a thread of its own while the splash shows, goes first.
    App::StartGame();
    RunUntilDone([] { return SceneLoader::Get().CurrentCatalog() != nullptr; });
    ASSERT_FALSE(Content::Get().IsCached<GameplayMusicSuite2D>("audio/suite.json")) << "the home page is built later";
    disk.Hold();
    RunUntilDone([] { return World::Get().SceneName() == Core::MainMenuSceneName && !World::Find("Bootstrap"); });
    RunUntilDone([&] { return disk.Holding(); });
    constexpr int HomePageFrames = 30;
    RunFrames(HomePageFrames);
    const auto suite = AudioContent::Suite();
    EXPECT_FALSE(plays(suite->menuArrangement)) << "its music waits for its bank's files";
    disk.Let();
    RunUntilDone([&] { return plays(suite->menuArrangement); });

    // To a fight, whose bank is read as it is asked for, and home again.
    load("Arena2D");
    GameplayAudio2D::PlayVersusMusic(false);
    GameplayAudio2D::PlayUiConfirm();
    RunUntilDone([&] { return plays(suite->versusArrangement); });
    load(Core::MainMenuSceneName);
    RunSeconds(1);

    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
    EXPECT_GT(disk.OpensElsewhere(), 0) << "the loader's threads read the banks in use";
    // The loader's threads end with the engine, before the disk that they meet.
    engine.reset();
}

/// A fight on a real clock, as a player's, on a disk that a test may hold, with the helpers to follow its music.
class FightMusicTest : public SoundTest {
protected:
    using Bank = GameplayAdaptiveMusicBank2D;

    /// To a fight, whose music has started and is scheduled a phrase ahead.
    void StartFight() {
        options.virtualClock = false;
        options.soundDevice = false;
        RestartEngine();
        Preferences::SetInt("Settings_LanguageConfirmed", 1);
        App::StartGame();
        RunUntilDone([] { return World::Get().SceneName() == Core::MainMenuSceneName && !World::Find("Bootstrap"); });
        Core::SceneRouter::Load("Arena2D");
        RunUntilDone([] { return !Core::SceneRouter::IsLoading(); });
        arrangement = AudioContent::Suite()->versusArrangement;
        bank = arrangement->bank.get();
        firstDrop = bank->layers[StemLayer::Drum][arrangement->firstKillDrumVariant].get();
        GameplayAudio2D::PlayVersusMusic(false);
        RunUntilDone([&] {
            const auto* stems = GameplayAudio2D::EnsureInstance().Music().Stems();
            return stems && stems->Timeline().Active().music.bank == bank && !KeepsAnyButTheFirstDrop();
        });
        // The menu's last voices go with the frame after their fade.
        RunUntilDone([&] { return Timeline().spare == StemTimeline::Spare::NextPhrase; });
        RunFrames(2);
    }

    static const StemTimeline& Timeline() { return GameplayAudio2D::EnsureInstance().Music().Stems()->Timeline(); }
    static AudioSource& Voice(int layer, int slot) {
        return *World::Find(fmt::format("MusicStem_{}_{}", layer, slot))->Get<AudioSource>();
    }
    static std::set<const AudioClip*> ClipsOf(int slot) {
        std::set<const AudioClip*> clips;
        for (int layer = 0; layer < StemLayer::Count; ++layer) clips.insert(Voice(layer, slot).Clip().get());
        return clips;
    }
    static std::uintmax_t FileBytes(const AudioClip& clip) {
        return std::filesystem::file_size(ToPath(Content::Get().Folder() + "/" + clip.Name() + ".ogg"));
    }
    std::uintmax_t BankBytes() const {
        std::uintmax_t bytes = 0;
        for (const auto& clips : bank->layers) {
            for (const AudioClipPtr& clip : clips) bytes += FileBytes(*clip);
        }
        return bytes;
    }
    bool KeepsAnyButTheFirstDrop() const {
        return std::ranges::any_of(bank->layers, [&](const auto& clips) {
            return std::ranges::any_of(
                clips, [&](const AudioClipPtr& clip) { return clip.get() != firstDrop && clip->KeepsBytes(); });
        });
    }
    /// However long the loader's threads take on a busy machine.
    static void AwaitStreamedBytes(std::size_t bytes) {
        while (Audio::Get().Footprint().streamedBytes < bytes)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    SlowDisk disk{std::this_thread::get_id(), {.opens = [](std::string_view path) { return path.ends_with(".ogg"); }}};
    MusicArrangementPtr arrangement;
    const Bank* bank = nullptr;
    const AudioClip* firstDrop = nullptr;
};

// Once the fight's music is scheduled a phrase ahead, it holds the compressed bytes of the stems that its voices play
// or wait to play, and of the first defeat's drums, not its whole bank's; each other stem is read as a voice is
// scheduled to play it. A phrase whose new stem's read the disk holds still starts in step: no frame waits, and no
// block lacks a frame.
TEST_F(FightMusicTest, ItHoldsOnlyItsVoicesStemsAndAPhraseWhoseReadTheDiskHoldsStartsInStep) {
    StartFight();
    EXPECT_LT(Audio::Get().Footprint().streamedBytes, BankBytes()) << "its twelve rings and the stems that they play";

    // A phrase whose stems are not all held already is read as it is scheduled, while the disk holds every read.
    disk.Hold();
    std::set<const AudioClip*> read;
    for (int phrase = 0; read.empty(); ++phrase) {
        ASSERT_LT(phrase, 8) << "every phrase plays the stems of the one before";
        const std::int64_t playing = Timeline().Active().phraseIndex;
        ASSERT_TRUE(RunUntil([&] { return Timeline().Active().phraseIndex > playing; }, 20));
        std::ranges::set_difference(ClipsOf(Timeline().SpareSlot()), ClipsOf(Timeline().activeSlot),
                                    std::inserter(read, read.end()));
        read.erase(firstDrop);
    }
    RunUntilDone([&] { return disk.Holding(); });
    RunFrames(30);
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
    std::uintmax_t readBytes = 0;
    for (const AudioClip* clip : read) readBytes += FileBytes(*clip);
    const std::size_t before = Audio::Get().Footprint().streamedBytes;
    disk.Let();
    AwaitStreamedBytes(before + readBytes);

    const double untilItStarts = Timeline().nextBoundary - Audio::Now();
    const std::vector<float> heard = RecordChannel([&] { RunSeconds(untilItStarts + 1); });
    EXPECT_EQ(Audio::Get().Underruns(), 0);
    EXPECT_GT(Peak(std::span(heard).last(MixRate / 2)), 0.01f);
    engine.reset();
}

// What starts with little notice finds its stem at hand: the first defeat's drums on the next thirty-second while the
// disk holds every read, and the music that resumes after a stop, which waits for its bank to be read again.
TEST_F(FightMusicTest, WhatStartsWithLittleOrNoNoticeFindsItsStemsAtHand) {
    StartFight();
    disk.Hold();
    const int opens = disk.OpensElsewhere();
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    const std::vector<float> dropped = RecordChannel([&] { RunSeconds(1); });
    EXPECT_EQ(Voice(StemLayer::Drum, Timeline().activeSlot).Clip().get(), firstDrop);
    EXPECT_EQ(Audio::Get().Underruns(), 0);
    EXPECT_EQ(disk.OpensElsewhere(), opens) << "nothing was read for it";

    // Asked to resume before the disk has given its bank back: it waits for its stems rather than start without them.
    GameplayAudio2D::StopMusic();
    RunFrames(2);
    GameplayAudio2D::PlayVersusMusic(false);
    RecordChannel([&] { RunSeconds(0.5); });
    disk.Let();
    AwaitStreamedBytes(BankBytes());
    const std::vector<float> resumed = RecordChannel([&] { RunSeconds(0.5); });
    EXPECT_EQ(Audio::Get().Underruns(), 0);
    EXPECT_GT(Peak(std::span(resumed).first(MixRate / 5)), 0.01f) << "within the lead of its start";
    engine.reset();
}

// The sounds of the home page, the flags' cues among them, are read once: coming home from a match builds the page
// from what the content holds, and its frames open none of its files.
TEST_F(SoundTest, ComingHomeFromAFightOpensNoContentFileOnTheFrame) {
    Preferences::SetInt("Settings_LanguageConfirmed", 1);
    StartGame();
    LoadScene("Arena2D");
    const std::string content = Content::Get().Folder();
    SlowDisk disk(std::this_thread::get_id(),
                  {.opens = [&](std::string_view path) { return path.starts_with(content); }});
    LoadScene(Core::MainMenuSceneName);
    RunSeconds(1);
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
}

#endif

TEST_F(SoundTest, MusicRunsThroughASceneLoadAndAPileUpStaysUnderTheCeiling) {
    // The language picker of a first launch would keep the music off.
    Preferences::SetInt("Settings_LanguageConfirmed", 1);
    StartGame();
    GameplayAudio2D::PlayVersusMusic(false);
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    const AdaptiveStemPlayer* stems = GameplayAudio2D::EnsureInstance().Music().Stems();
    ASSERT_NE(stems, nullptr);
    RunSeconds(12);
    LoadScene("Arena2D");
    EXPECT_EQ(GameplayAudio2D::EnsureInstance().Music().Stems(), stems);
    AudioFootprint footprint;
    EXPECT_GT(Peak(RecordChannel([&] {
                  RunSeconds(1);
                  footprint = Audio::Get().Footprint();
              })),
              0.05f);
    // The two banks that met at the load hold their compressed bytes and twelve rings, not a stem decoded.
    const ClipFormat stem = AudioContent::Suite()->versusArrangement->bank->IdentityClip()->Format();
    const auto decodedStem = static_cast<std::size_t>(stem.frames) * stem.channels * sizeof(std::int16_t);
    EXPECT_LT(footprint.decodedBytes, decodedStem);
    EXPECT_GT(footprint.streamedBytes, 0u);
    EXPECT_LT(footprint.streamedBytes, 4 * decodedStem);

    const std::vector<float> pileUp = RecordChannel([&] {
        for (int i = 0; i < 20; ++i) {
            GameplayAudio2D::PlayGrenadeExplosion({-9, 0});
            GameplayAudio2D::PlayWeaponShot(PowerupType2D::Shotgun, 1, {-9, 0}, &SceneObject::Create("Gun"),
                                            PowerupType2D::HeavyCore);
        }
        RunSeconds(1);
    });
    EXPECT_FLOAT_EQ(Peak(pileUp), AudioPeakGuard2D::Ceiling);
}

} // namespace
} // namespace Wexmoral::TwoD
