/*
 * Plays generated clips through the gameplay audio player and checks the mixed samples, clip
 * positions, volumes and logged messages. A test loads a scene with clips or a suite, requests
 * music through the static GameplayAudio2D calls, then lets time pass before it looks at the
 * current source. Menu music stays silent until a language is confirmed, so tests that need it
 * confirm one first.
 */
#include "audio_player_test.h"

namespace Wexmoral::TwoD {
namespace {

using Cue = GameplayMusicCue2D;

class TrackMusicTest : public AudioPlayerTest {
protected:
    // The lengths matter: positions in the 2 s and 4 s clips map onto each other at a simple
    // ratio, while the 2.5 s clip does not fit either.
    void LoadFallbackClips() {
        LoadScene([](GameplayAudio2D& player) {
            player.menuMusicClip = ToneClip(2, 220);
            player.campaignMusicClip = ToneClip(4, 330);
            player.versusMusicClip = ToneClip(2.5, 440);
        });
    }

    static AudioSource& Source() { return Music().Tracks().Source(); }

    std::shared_ptr<GameplayMusicSuite2D> suite = std::make_shared<GameplayMusicSuite2D>();
};

TEST_F(TrackMusicTest, TheLoopFollowsItsIntroWithoutAGap) {
    suite->tracks = {{Cue::Versus, LevelClip(1.0001, 0.25f), LevelClip(0.3, 0.5f)}};
    LoadScene(suite);
    GameplayAudio2D::PlayVersusMusic(false);
    const std::vector<float> heard = Record(2);
    // The first 2400 samples are silent and the intro rounds up to 48005 samples (1.0001 * 48000 =
    // 48004.8), so the loop has to begin exactly at sample 50405.
    const int join = 2400 + 48005;
    EXPECT_EQ(heard[2399], 0);
    EXPECT_EQ(heard[join - 1], 0.25f);
    EXPECT_EQ(std::count(heard.begin() + join, heard.end(), 0.5f), std::ssize(heard) - join);

    const int position = Source().Position();
    Audio::Get().configurationChanged.Emit(true);
    engine->Frame(0.3);
    EXPECT_EQ(Source().Clip(), suite->tracks[0].loop) << "no second intro after a device change";
    EXPECT_EQ(Source().Position(), position);
}

TEST_F(TrackMusicTest, ChangesCrossfadeAtEqualPowerAndMatchBeatsAtEqualTempo) {
    LoadFallbackClips();
    ConfirmLanguage();
    GameplayAudio2D::PlayMusic(Mode::Menu);
    RunSeconds(1.5);
    // Keep the outgoing source here, because Source() returns the incoming one as soon as the
    // change begins.
    const Ref<AudioSource> menu = Source();
    GameplayAudio2D::PlayMusic(Mode::LoadoutPause);
    // 1.5 s is three quarters of the 2 s menu clip, and three quarters of the 4 s campaign clip is
    // 3 s.
    EXPECT_EQ(Source().Position(), 3 * MixRate);
    engine->Frame(0.12);
    // Halfway through the fade both gains are the square root of one half, so their squares still
    // add up to 1.
    EXPECT_NEAR(Source().Volume(), 0.707, 0.001);
    EXPECT_NEAR(menu->Volume(), 0.707, 0.001);
    RunSeconds(0.2);
    EXPECT_FALSE(menu->IsPlaying());

    GameplayAudio2D::PlayVersusMusic(false);
    EXPECT_EQ(Source().Position(), 0);
    GameplayAudio2D::PlayMusic(Mode::CampaignBoss);
    EXPECT_EQ(TakeLogged("Missing dedicated music clip for mode CampaignBoss"), 1);
    GameplayAudio2D::SetSlowMotionFocus(1);
    RunSeconds(0.5);
    EXPECT_EQ(Music().Mode(), Mode::VersusCombat);
    EXPECT_FLOAT_EQ(Source().Volume(), 0.65f);
}

TEST_F(TrackMusicTest, ASharedTrackRunsOnThroughModesAndScenes) {
    suite->continuousMusicTrial = true;
    suite->tracks = {{Cue::ChapterOne, nullptr, ToneClip(5, 100)}};
    LoadScene(suite);
    GameplayAudio2D::PlayVersusMusic(false);
    RunSeconds(1);
    LoadScene(suite);
    GameplayAudio2D::PlayCampaignMusic(3, true);
    EXPECT_LT(LargestStep(Record(1)), 0.007f);
    // One second before the reload plus one after it; a restarted track would stand at 1 s.
    EXPECT_EQ(Source().Position(), 2 * MixRate);

    suite->musicMixer = MixerParameters{.musicCutoff = "SomethingElse"};
    RunSeconds(1);
    EXPECT_EQ(TakeLogged("The music mixer is missing its exposed cutoff parameter."), 1) << "once, and it plays on";
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(TrackMusicTest, TheLanguagePickerSilencesMusicAndDefersOnlyAFights) {
    using Core::GameplayAudioRequests::SetLanguageSelectionMusicSuppressed;
    LoadFallbackClips();
    GameplayAudio2D::PlayMusic(Mode::Menu);
    EXPECT_EQ(Music().Mode(), Mode::None) << "no language is confirmed yet";
    ConfirmLanguage();

    struct Picker : Referable {
    } picker;
    GameplayAudio2D& player = GameplayAudio2D::EnsureInstance();
    struct Case {
        Mode onStart, request, afterwards;
    };
    // The request made under suppression survives only in the first case, where the start mode and
    // the request are both fights.
    for (const Case& test :
         {Case{Mode::VersusCombat, Mode::CampaignCombat, Mode::CampaignCombat},
          Case{Mode::VersusCombat, Mode::Menu, Mode::None}, Case{Mode::Menu, Mode::CampaignCombat, Mode::None},
          Case{Mode::None, Mode::CampaignCombat, Mode::None}}) {
        player.musicOnStart = test.onStart;
        GameplayAudio2D::PlayMusic(Mode::Menu);
        SetLanguageSelectionMusicSuppressed(picker, true);
        GameplayAudio2D::PlayMusic(test.request);
        EXPECT_EQ(Peak(Record(0.1)), 0);
        SetLanguageSelectionMusicSuppressed(picker, false);
        EXPECT_EQ(Music().Mode(), test.afterwards);
    }
}

} // namespace
} // namespace Wexmoral::TwoD
