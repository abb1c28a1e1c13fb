/*
 * Plays layered music through the real player and checks it by sample position, by volume and by
 * what is recorded. Most tests put a versus and a tournament arrangement into the suite, load a
 * scene and start the music; asking for the other arrangement then starts a change that the
 * timeline carries out at a musical boundary. Two slots of voices share the work, one active and
 * one spare, so an old bank can leave while its successor sounds. Stems at a constant level show
 * gaps as steps, and stems with ticks show timing to the frame.
 */
#include <chrono>
#include <thread>

#include "audio_player_test.h"
#include "engine/audio/ogg_pages.h"
#include "engine/audio/sound_files.h"
#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "feel/audio/stems/adaptive_stem_player.h"
#include "feel/time/first_kill_focus.h"

namespace Wexmoral::TwoD {
namespace {

using namespace StemLayer;
using Arrangement = GameplayMusicArrangement2D;
using Bank = GameplayAdaptiveMusicBank2D;

// A phrase of 3.2 s has 153,600 frames at 48,000 a second, which makes a sixteenth 9600 frames or
// 0.2 s. The lead of 3840 frames is 0.08 s, the delay before the first downbeat, so music time is
// clock time less 0.08 s.
constexpr double Phrase = 3.2;
constexpr int PhraseFrames = 153600;
constexpr int SixteenthFrames = PhraseFrames / 16;
constexpr int LeadFrames = 3840;

/// Stems stream, as the game's do.
AudioClipPtr Stem(float level = 0.5f) {
    return LevelClip(Phrase, level, ClipDelivery::Streamed);
}

/// Silent but for one sample in each sixteenth, whose height tells which sixteenth it is.
AudioClipPtr Ticks(int offset) {
    return GenerateClip(
        PhraseFrames,
        [=](int frame) {
            // The first sixteenth has a tick of 1/128 and the last one of 16/128. The offset
            // shifts all ticks within their sixteenths, so two banks with different offsets can be
            // told apart.
            return frame % SixteenthFrames == offset ? static_cast<float>(frame / SixteenthFrames + 1) / 128 : 0;
        },
        2, ClipDelivery::Streamed);
}

/// Four phrases in which every layer plays its first variant in full.
std::shared_ptr<Arrangement> MakeScore(const AudioClipPtr& stem) {
    auto bank = std::make_shared<Bank>();
    // The second variant is a separate copy of the clip that sounds the same, so tests can tell
    // the variants apart by object and by load state.
    for (auto& layer : bank->layers) layer = {stem, std::make_shared<AudioClip>(*stem)};
    return std::make_shared<Arrangement>(
        Arrangement{.bank = bank, .steps = {4, {.allowBreath = true}}, .firstKillDrumVariant = 1});
}

class StemMusicTest : public AudioPlayerTest {
protected:
    // The suite is filled before the scene loads, and the music is requested last. Passing true to
    // PlayVersusMusic later asks for the tournament arrangement.
    void StartVersus(const AudioClipPtr& versusStem, const AudioClipPtr& tournamentStem) {
        suite->versusArrangement = MakeScore(versusStem);
        suite->tournamentArrangement = MakeScore(tournamentStem);
        LoadScene(suite);
        GameplayAudio2D::PlayVersusMusic(false);
    }
    void StartVersus() { StartVersus(Stem(0.1f), Stem(0.1f)); }

    /// However long the loader's threads take on a busy machine.
    static void AwaitLoad(const Bank& bank) {
        // Polls in real time, because loading runs on other threads. A clip whose loading has not
        // begun is passed over, so the music must be requested first.
        for (const auto& layer : bank.layers) {
            for (const AudioClipPtr& clip : layer) {
                while (clip->State() == ClipState::Loading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    static const StemTimeline& Timeline() { return Music().Stems()->Timeline(); }
    // The name contains the active slot, so after a change of bank the same call returns another
    // source. A reference kept from before still points at the old slot.
    static AudioSource& Voice(int layer) {
        return *World::Find(fmt::format("MusicStem_{}_{}", layer, Timeline().activeSlot))->Get<AudioSource>();
    }

    /// The frames that are not silent in the coming seconds, counted from the music's first downbeat.
    std::vector<int> RecordTicks(double seconds) {
        // With the clock at 0 the recording starts at frame -3840, which puts the downbeat at
        // frame 0.
        const int start = RoundToInt(Audio::Now() * MixRate) - LeadFrames;
        const std::vector<float> heard = Record(seconds);
        std::vector<int> ticks;
        for (int frame = 0; frame < std::ssize(heard); ++frame) {
            if (heard[frame] != 0) ticks.push_back(start + frame);
        }
        return ticks;
    }

    std::shared_ptr<GameplayMusicSuite2D> suite = std::make_shared<GameplayMusicSuite2D>();
};

TEST_F(StemMusicTest, StemsAreSampleAlignedAfterTenMinutesOfUnevenFrames) {
    StartVersus(Ticks(7), Ticks(7));
    // Until the first defeat the drums and the melody are held back, and the alignment of those
    // two is compared at the end.
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    // Frames last between 0.011 and 0.0296 s, and each five-hundredth lasts 0.7 s, so the
    // scheduling has to survive both jitter and hitches.
    for (int frame = 0; Audio::Now() < 600; ++frame) engine->Frame(frame % 500 == 0 ? 0.7 : 0.011 + frame % 7 * 0.0031);

    const std::vector<int> ticks = RecordTicks(2 * Phrase);
    // Two phrases hold 32 sixteenths. The layers tick on the same frame, so a layer that drifted
    // by one sample would add ticks or change the remainder.
    EXPECT_EQ(ticks.size(), 32u);
    for (const int tick : ticks) EXPECT_EQ(tick % SixteenthFrames, 7);
    EXPECT_EQ(Voice(Drum).Position(), Voice(Melody).Position());
}

TEST_F(StemMusicTest, PhraseJoinsAndASceneLoadLeaveNoGap) {
    StartVersus();
    RunSeconds(2);
    // The recording runs over a phrase join, a scene load and a frame of 1.5 s. Since the stems
    // hold a constant level, any silence among these would show as a step.
    const std::vector<float> heard = RecordChannel([&] {
        RunSeconds(Phrase);
        LoadScene(suite);
        engine->Frame(1.5);
        GameplayAudio2D::PlayVersusMusic(false);
        RunSeconds(Phrase);
    });
    EXPECT_NEAR(heard.front(), 0.1f * (1 + 0.3f), 1e-4) << "bass and a low backing until the first defeat";
    EXPECT_EQ(World::FindAll<GameplayAudio2D>().size(), 1u);
    EXPECT_LT(LargestStep(heard), 1e-4);

    // The copy has the same contents but is another object, and that is enough for its player to
    // start silent.
    LoadScene(std::make_shared<GameplayMusicSuite2D>(*suite));
    RunFrames(2);
    EXPECT_EQ(Peak(Record(0.1)), 0) << "another suite takes nothing over";
}

TEST_F(StemMusicTest, AnUnrelatedBankStartsFromItsTopOnTheNextSixteenthWithRoom) {
    StartVersus(Ticks(3000), Ticks(4000));
    RunSeconds(1.35); // 0.13 s before a sixteenth: enough for the lead, but not for the old bank's exit
    GameplayAudio2D::PlayVersusMusic(true);
    const std::vector<int> ticks = RecordTicks(0.7);
    // The seventh sixteenth still ticks at the old offset and the eighth at the new one, so the
    // change falls 1.6 s after the downbeat. No tick at 3000 follows it, as the old bank has left
    // by then.
    EXPECT_EQ(ticks, (std::vector{7 * SixteenthFrames + 3000, 8 * SixteenthFrames + 4000, 9 * SixteenthFrames + 4000}));
    // The new bank counts its phrase from the moment it enters, which is half way through the old
    // phrase, instead of joining in the middle.
    EXPECT_NEAR(Timeline().Active().phraseStart, Lead + Phrase / 2, 1e-9);
    EXPECT_EQ(suite->versusArrangement->bank->IdentityClip()->State(), ClipState::Unloaded);
}

TEST_F(StemMusicTest, ALinkedBankContinuesThePhraseEvenAtItsEnd) {
    StartVersus();
    suite->phaseLinkedPairs = {{suite->versusArrangement, suite->tournamentArrangement, {2, 3, 0, 1}, {2, 3, 0, 1}}};
    RunSeconds(1.35);
    GameplayAudio2D::PlayVersusMusic(true);
    // At 1.35 s the next sixteenth is at 0.08 + 1.4 = 1.48 s. A linked bank may use it, whereas an
    // unrelated one had to wait for the eighth.
    EXPECT_NEAR(Timeline().nextBoundary, Lead + Phrase * 7 / 16, 1e-9);
    RunSeconds(0.5);
    EXPECT_EQ(Timeline().Active().scoreIndex, 2);
    // The bass stands where it would be had it played since the downbeat: 88,800 - 3840 = 84,960
    // frames. Phrase 0 of the old score leads to phrase 2 of the new one.
    EXPECT_EQ(Voice(Bass).Position(), RoundToInt(1.85 * MixRate) - LeadFrames);

    // Now at 3.15 s, 0.13 s before the phrase ends at 3.28 s, so the next sixteenth is the phrase
    // join itself. The tournament would go on to phrase 3 there, and the table maps 3 to phrase 1
    // of the versus score.
    RunSeconds(1.3);
    GameplayAudio2D::PlayVersusMusic(false);
    const std::vector<float> heard = Record(1.5);
    EXPECT_EQ(Timeline().Active().music.arrangement, suite->versusArrangement.get());
    EXPECT_EQ(Timeline().Active().scoreIndex, 1);
    // Bass and backing add up to 0.13, so staying above 0.125 rules out a dip while the banks
    // cross, and the small step rules out a click.
    EXPECT_GT(std::ranges::min(heard), 0.125f);
    EXPECT_LT(LargestStep(heard), 0.002f);
}

TEST_F(StemMusicTest, AFadingBankKeepsOnlyTheStemsOfItsLastPhrase) {
    StartVersus();
    suite->phaseLinkedPairs = {{suite->versusArrangement, suite->tournamentArrangement, {2, 3, 0, 1}, {2, 3, 0, 1}}};
    RunSeconds(1.35);
    GameplayAudio2D::PlayVersusMusic(true);
    // Waits for at most 100 frames, and the assertion after the loop turns a change that does not
    // come into a failure.
    for (int frame = 0; frame < 100 && Timeline().spare != StemTimeline::Spare::Retiring; ++frame) RunFrames(1);
    ASSERT_EQ(Timeline().spare, StemTimeline::Spare::Retiring);

    // Every layer's second stem plays nowhere now; the first ones fade out in voices that hold their samples.
    for (const auto& stems : suite->versusArrangement->bank->layers) EXPECT_EQ(stems[1]->State(), ClipState::Unloaded);
    // While the old bank retires its voices are in the spare slot, so Voice, which looks at the
    // active one, would not find them.
    const auto* fading = World::Find(fmt::format("MusicStem_{}_{}", Bass, Timeline().SpareSlot()))->Get<AudioSource>();
    EXPECT_TRUE(fading->IsPlaying());
    const std::vector<float> heard = Record(1);
    EXPECT_GT(std::ranges::min(heard), 0.125f);
    EXPECT_LT(LargestStep(heard), 0.002f);
}

TEST_F(StemMusicTest, AChangeThatIsCalledOffRecoversAndReleasesTheDrums) {
    StartVersus();
    RunSeconds(1.35);
    GameplayAudio2D::PlayVersusMusic(true);
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    RunSeconds(0.3);
    // At 1.65 s the change due at 1.68 s is close, and the old bass is already on its way out.
    // Without this check the recovery below could pass although no fade had begun.
    EXPECT_LT(Voice(Bass).Volume(), 0.9f);
    GameplayAudio2D::PlayVersusMusic(false);
    RunSeconds(0.5);
    EXPECT_EQ(Timeline().Active().music.arrangement, suite->versusArrangement.get());
    EXPECT_EQ(Voice(Bass).Volume(), 1);
    // The defeat was reported while the change was pending, and the drums must still come in once
    // it is called off.
    EXPECT_EQ(Voice(Drum).Volume(), 1);
}

TEST_F(StemMusicTest, AnotherArrangementOfTheBankEntersWhereItsBassMatches) {
    const auto normal = MakeScore(Stem());
    // Copying the arrangement copies the pointer to its bank, so both scores play from the same
    // stems.
    const auto boss = std::make_shared<Arrangement>(*normal);
    // The second bass variant occurs in phrase 1 of one score and phrase 3 of the other, which is
    // the match that the change has to find.
    normal->steps[1].layers[Bass].variant = boss->steps[3].layers[Bass].variant = 1;
    suite->chapterArrangements = {{2, normal, boss}};
    LoadScene(suite);
    GameplayAudio2D::PlayCampaignMusic(2, false);
    RunSeconds(1);
    GameplayAudio2D::PlayCampaignMusic(4, false, false, 7);
    // At 3 s the first phrase is still playing, as it ends at 3.28 s, so the request has to wait.
    // One second later phrase 1 would have come, and the boss score enters at its phrase 3 with
    // the same bass.
    RunSeconds(2);
    EXPECT_EQ(Timeline().Active().music.arrangement, normal.get());
    RunSeconds(1);
    EXPECT_EQ(Timeline().Active().music.arrangement, boss.get());
    EXPECT_EQ(Timeline().Active().scoreIndex, 3);
}

TEST_F(StemMusicTest, TheFirstDefeatHoldsOnTheBassThenDropsTheDrumsOnTheGrid) {
    StartVersus();
    SceneObject::Create("Main Camera").Add<Camera>();
    RunSeconds(1.25);
    GameplayAudio2D::NotifyMusicParticipantDefeated(Vec2{1, 1});
    ASSERT_TRUE(FirstKillFocus2D::IsActive());
    RunSeconds(0.5);
    EXPECT_EQ(Voice(Backing).Volume() + Voice(Drum).Volume(), 0);
    EXPECT_GT(Voice(Bass).Volume(), 0.6f);

    // The focus ends about 2.15 s into the phrase; the first thirty-second at least 0.1 s later is at 2.3 s.
    RunSeconds(0.6);
    EXPECT_EQ(Voice(Drum).Clip(), suite->versusArrangement->bank->layers[Drum][1]);
    // The clock is at 2.35 s, which is 2.27 s into the phrase. The drums are already cued at 2.3
    // s, or 110,400 frames, and wait there silently for the bass to arrive.
    EXPECT_EQ(Voice(Drum).Position(), 23 * SixteenthFrames / 2);
    EXPECT_EQ(Voice(Drum).Volume(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(Voice(Drum).Volume(), 1);
    EXPECT_EQ(Voice(Drum).Position(), Voice(Bass).Position());

    // A second defeat during the same fight must not start the focus again.
    GameplayAudio2D::NotifyMusicParticipantDefeated(Vec2{1, 1});
    EXPECT_FALSE(FirstKillFocus2D::IsActive());
}

TEST_F(StemMusicTest, BreathsComeAtTheirIntervalsAndTheThirdDipsTheBass) {
    StartVersus();
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    // Moves to 0.1 s before the end of the first phrase. The loop then advances by whole phrases,
    // so each check falls at that same point, where a breath has silenced the drums.
    RunSeconds(Phrase + Lead - 0.1);
    std::vector<int> breaths;
    std::vector<int> bassDips;
    for (int phrase = 0; phrase < 22; ++phrase, RunSeconds(Phrase)) {
        if (Voice(Drum).Volume() < 0.05f) breaths.push_back(phrase);
        if (Voice(Bass).Volume() < 0.2f) bassDips.push_back(phrase);
    }
    // Counted from 0, the breaths are 5, 7 and 4 phrases apart, and the bass dips in the third of
    // them, at phrase 16.
    EXPECT_EQ(breaths, (std::vector{4, 9, 16, 20}));
    EXPECT_EQ(bassDips, std::vector{16});
}

TEST_F(StemMusicTest, TheMenuPlaysOnWithTheFightsMusicBehindTheLowPass) {
    suite->musicMixer = MixerParameters{"MusicCutoffHz"};
    suite->menuCutoffHz = 1200;
    StartVersus();
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    RunSeconds(2);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, true);
    GameplayAudio2D::PlayMusic(Mode::LoadoutPause);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Voice(Bass).Volume(), 0.55f);

    ConfirmLanguage();
    Core::GameplayAudioRequests::RequestMenuMusic();
    RunSeconds(0.25);
    // Half way through the glide the cutoff is the geometric mean of both ends, about 5138 Hz, so
    // it moves by equal ratios and not by equal steps in hertz.
    EXPECT_NEAR(Audio::Get().MusicCutoffHz(), std::sqrt(22000 * 1200), 5);
    RunSeconds(0.5);
    EXPECT_NEAR(Audio::Get().MusicCutoffHz(), 1200, 0.01);
    // The menu keeps the arrangement of the fight and merely remixes it: no drums, full bass and a
    // quieter backing.
    EXPECT_EQ(Timeline().Active().music.arrangement, suite->versusArrangement.get());
    EXPECT_EQ(Voice(Drum).Volume(), 0);
    EXPECT_EQ(Voice(Bass).Volume(), 1);
    EXPECT_FLOAT_EQ(Voice(Backing).Volume(), 0.4f);
}

TEST_F(StemMusicTest, ItResumesInPlaceAfterAStopAStallAndADeviceChange) {
    StartVersus();
    const auto expectResumedAt = [&](double phase, int phrase) {
        // The tolerance of 801 samples is one frame at 60 a second, 800 samples, plus one for
        // rounding.
        EXPECT_NEAR(Voice(Bass).Position(), phase * MixRate, 801);
        EXPECT_EQ(Timeline().Active().phraseIndex, phrase);
        EXPECT_TRUE(Voice(Bass).IsPlaying());
    };
    // At 4.2 s the music is 0.92 s into phrase 1. The five seconds after the stop do not count, so
    // it resumes from there.
    RunSeconds(Phrase + 1);
    GameplayAudio2D::StopMusic();
    RunSeconds(5);
    GameplayAudio2D::PlayVersusMusic(false);
    expectResumedAt(1 - Lead, 1);

    // The stall lasts three whole phrases, which do count: phrase 1 becomes 4. The position within
    // the phrase falls from 0.92 to 0.84 s, since the restart before it waited for another lead.
    engine->Frame(3 * Phrase);
    expectResumedAt(1 - 2 * Lead, 4);

    Audio::Get().configurationChanged.Emit(true);
    RunSeconds(0.25);
    // One more restart takes off a third lead, and 0.2 s of the time since the device change has
    // been played, which gives 0.96 s.
    expectResumedAt(1 - 3 * Lead + 0.2, 4);
}

TEST_F(StemMusicTest, AnIncompleteBankIsLoggedAndNothingElseMissesThePlayer) {
    suite->adaptiveStems = std::make_shared<Bank>();
    LoadScene(suite);
    GameplayAudio2D::PlayVersusMusic(false);
    EXPECT_EQ(TakeLogged("Music playback failed for VersusCombat: Incomplete adaptive music bank: no melody stem; "
                         "no backing stem; no bass stem; no drum stem; no fillOne stem; no fillTwo stem."),
              1);
    // With no bank to play, a defeat, a device change and a stop must all pass without needing
    // stems.
    GameplayAudio2D::NotifyMusicParticipantDefeated();
    Audio::Get().configurationChanged.Emit(true);
    RunSeconds(1);
    GameplayAudio2D::StopMusic();
}

TEST_F(StemMusicTest, ABankThatFailsToLoadIsLoggedOnceAndTheMusicPlaysOn) {
    // The options are set before RestartEngine so that the new engine starts with them. The
    // loader's threads work in real time, so the clock must run with them.
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    // States a full phrase but delivers no samples, so the fault comes to light when the clip
    // loads and not from its format.
    const auto failing = std::make_shared<AudioClip>("broken", ClipFormat{PhraseFrames, 2, MixRate},
                                                     [] { return std::vector<std::int16_t>(); });
    StartVersus(Stem(0.1f), failing);
    AwaitLoad(*suite->versusArrangement->bank);
    RunSeconds(2);
    GameplayAudio2D::PlayVersusMusic(true);
    AwaitLoad(*suite->tournamentArrangement->bank);

    EXPECT_GT(std::ranges::min(Record(3 * Phrase)), 0.125f);
    // Asking again for the bank that failed must not log a second line, hence the count of 1
    // below.
    GameplayAudio2D::PlayVersusMusic(true);
    EXPECT_EQ(TakeLogged("Could not load adaptive music: broken (it does not have its stated length)."), 1);
}

// Two of the fight's melodies at fault, as a careless tool or a player's disk leaves them: the one line that refuses
// the bank names both, each with its cause, whether the formats that the content states for them tell it as the suite
// names them or their pages fail as their bytes load.
TEST_F(StemMusicTest, TheRefusalOfABankNamesEveryStemThatFailsAndWhy) {
    const std::string first = "audio/music/versus/melody_1", second = "audio/music/versus/melody_3";
    const std::string firstBytes = Content::Get().Read(first + ".ogg");
    const std::string secondBytes = Content::Get().Read(second + ".ogg");
    // Finds the start of the last page that begins at or before the given share of the file.
    const auto pageAround = [](const std::string& bytes, double share) {
        return bytes.rfind(OggPage::Signature, static_cast<std::size_t>(static_cast<double>(bytes.size()) * share));
    };
    const auto pageNumber = [](const std::string& bytes, std::size_t page) {
        return ReadLittleEndian(std::string_view(bytes).substr(page + OggPage::SequenceOffset, OggPage::FieldSize));
    };
    std::string flipped = firstBytes;
    // Changes a single bit, so the page around the middle fails its checksum while the others
    // remain valid.
    flipped[flipped.size() / 2] ^= 0x10;
    // Whole pages cut out of the middle, every page left valid.
    const std::size_t cutFrom = pageAround(secondBytes, 0.4), cutTo = pageAround(secondBytes, 0.6);
    // The cut runs from one page start to another. The page once at cutTo now begins at byte
    // cutFrom, and its number jumps, which is the gap that the expected message reports.
    const std::string cut = std::string(secondBytes).erase(cutFrom, cutTo - cutFrom);
    const ClipFormat real = VorbisFormatOf(firstBytes).format, halfAsLong{real.frames / 2, 2, MixRate},
                     mono{real.frames, 1, MixRate};
    // The first case keeps the files intact and misstates two formats, so the bank is refused
    // before its stems load. The second states the true formats and damages the bytes, so the
    // loader finds the faults, which calls for the real clock.
    const struct {
        const char* name;
        bool virtualClock;
        std::string firstDamaged, secondDamaged;
        ClipFormat firstStated, secondStated;
        std::string refusal;
    } cases[] = {
        {"Named", true, firstBytes, secondBytes, halfAsLong, mono,
         fmt::format("Music playback failed for VersusCombat: Incomplete adaptive music bank: {} (it lasts {} frames, "
                     "where the bass lasts {}); {} (it is mono, where every stem is stereo).",
                     first, halfAsLong.frames, real.frames, second)},
        {"Loaded", false, flipped, cut, real, real,
         fmt::format("Could not load adaptive music: {} (the file is damaged: the page at byte {} fails its "
                     "checksum); {} (the file is damaged: pages {} to {} are missing before the page at byte {}).",
                     first, pageAround(firstBytes, 0.5), second, pageNumber(secondBytes, cutFrom),
                     pageNumber(secondBytes, cutTo) - 1, cutFrom)},
    };
    const TemporaryFolder folder;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        options.virtualClock = test.virtualClock;
        options.soundDevice = false;
        RestartEngine();
        // The fixture's constructor cleared this state just once, but each pass needs a fresh
        // start on its own engine.
        ResetStatics();
        const std::string firstFile = folder.Path() + "/first.ogg", secondFile = folder.Path() + "/second.ogg";
        ASSERT_TRUE(WriteFileAtomically(ToPath(firstFile), test.firstDamaged));
        ASSERT_TRUE(WriteFileAtomically(ToPath(secondFile), test.secondDamaged));
        // Reads of these two addresses now come from the damaged files, while other addresses
        // still give their usual contents.
        Content::Get().SetReleaseFiles({{first + ".ogg", ToPath(firstFile)}, {second + ".ogg", ToPath(secondFile)}});

        auto bank = std::make_shared<Bank>();
        for (int layer = 0; layer < Count; ++layer) {
            const auto stem = [&](int variant) {
                const std::string address = fmt::format("audio/music/versus/{}_{}", Names[layer], variant);
                // The two stems at fault take their format from the case, so their damaged files
                // are not parsed here. The others get the format that their own file states.
                const ClipFormat stated = address == first ? test.firstStated
                                          : address == second
                                              ? test.secondStated
                                              : VorbisFormatOf(Content::Get().Read(address + ".ogg")).format;
                return AudioClip::Find(address, stated, ClipDelivery::Streamed);
            };
            // The melody has variants 0, 1 and 3, so a sound stem stands before the two at fault,
            // and the message must leave it out.
            bank->layers[layer] = layer == Melody ? std::vector{stem(0), stem(1), stem(3)} : std::vector{stem(0)};
        }
        suite = std::make_shared<GameplayMusicSuite2D>();
        suite->versusArrangement = std::make_shared<Arrangement>(Arrangement{.bank = bank, .steps = {{}}});
        LoadScene(suite);
        GameplayAudio2D::PlayVersusMusic(false);
        AwaitLoad(*bank);
        // The threads have finished by now; these frames let the player notice the result and log
        // its refusal.
        RunFrames(2);
        EXPECT_EQ(TakeLogged(test.refusal), 1);
        RunSeconds(1);
        // The refusal has been taken from the log already, so another line from the player within
        // this second would mean that it tried again.
        EXPECT_EQ(TakeLogged("[GameplayAudio2D]"), 0) << "refused once";
        Content::Get().ClearReleaseFiles();
    }
}

} // namespace
} // namespace Wexmoral::TwoD
