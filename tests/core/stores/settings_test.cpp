/*
 * Puts players' claims and stored settings through repeats, conflicts, bad values and crashes, and
 * checks what is read back. The tests share the fixture's Restart, which clears the session and
 * the runtime state of the volumes and haptics, and Crash, which keeps on disk only what was
 * already saved. A value that is still there after Crash therefore shows that some earlier call
 * wrote it out. Where a test changes a preference behind a store's back, the store has to read it
 * afresh before the change can show.
 */
#include "core/session/gameplay_audio_requests.h"
#include "core/settings/display_settings.h"
#include "core/settings/frame_rate_settings.h"
#include "core/settings/visual_settings.h"
#include "engine/platform/application.h"
#include "store_test.h"

namespace Wexmoral::Core {
namespace {

using Session = StoreTest;
using Settings = StoreTest;

TEST_F(Session, PlayersShareKeyboardsAndTouchscreensButNotControls) {
    using enum LocalPlayerInputSource;
    using GameConfig::TryAssignLocalPlayerInput;
    EXPECT_TRUE(TryAssignLocalPlayerInput(0, Keyboard, 3, "<Keyboard>/space"));
    EXPECT_TRUE(TryAssignLocalPlayerInput(0, Keyboard, 3, "<Keyboard>/space"));
    // Control paths are compared without regard to case, so this is the space bar that player 0
    // already holds. The repeat above passes because a player never conflicts with itself.
    EXPECT_FALSE(TryAssignLocalPlayerInput(1, Keyboard, 3, "<keyboard>/SPACE"));
    EXPECT_TRUE(TryAssignLocalPlayerInput(1, Keyboard, 3, "<Keyboard>/a"));
    EXPECT_TRUE(TryAssignLocalPlayerInput(2, Gamepad, 5, "south"));
    // A gamepad is claimed whole: another button of pad 5 is refused too, and the refusal leaves
    // player 3 with no assignment.
    EXPECT_FALSE(TryAssignLocalPlayerInput(3, Gamepad, 5, "east"));
    EXPECT_FALSE(GameConfig::GetLocalPlayerInputAssignment(3).IsAssigned());
    // Players 0 to 2 already hold other devices, and their new claims still pass. Player 4 fails
    // because only 0 to 3 are valid.
    for (int player = 0; player < 5; ++player)
        EXPECT_EQ(TryAssignLocalPlayerInput(player, Touchscreen, 1, ""), player < 4);
}

TEST_F(Session, SpawnPointsAreExclusive) {
    GameConfig::SetPlayerCount(3);
    EXPECT_TRUE(GameConfig::TrySetLocalSpawnSelection(0, 2));
    EXPECT_FALSE(GameConfig::TrySetLocalSpawnSelection(1, 2));
    // With three players the spawns run from 0 to 2, so 3 is refused though nobody holds it.
    EXPECT_FALSE(GameConfig::TrySetLocalSpawnSelection(1, 3));
    EXPECT_TRUE(GameConfig::TrySetLocalSpawnSelection(1, 0));
    // A player who has chosen nothing reads as its own number, even where another holds that
    // spawn: player 2 reads 2, as player 0 does. Numbers out of range are brought to the nearest
    // end, so -1 reads 0 and 7 reads 3.
    for (const auto& [player, spawn] : {std::pair{-1, 0}, {0, 2}, {1, 0}, {2, 2}, {7, 3}})
        EXPECT_EQ(GameConfig::GetLocalSpawnSelection(player), spawn);
}

TEST_F(Session, MusicStaysSuppressedUntilTheLastOwnerReleasesIt) {
    using namespace GameplayAudioRequests;
    struct Owner : Referable {};
    // Declared before the connection, so that it is destroyed after the listener that writes to
    // it.
    std::vector<bool> heard;
    const Connection listener = LanguageSelectionMusicSuppressionChanged.Connect([&](bool on) { heard.push_back(on); });
    Owner first;
    {
        Owner second;
        // Only changes of the whole are announced: the second true adds nothing, so these four
        // calls give true, false, true. The second owner then keeps the music suppressed while the
        // first lets go.
        for (const bool on : {true, true, false, true}) SetLanguageSelectionMusicSuppressed(first, on);
        SetLanguageSelectionMusicSuppressed(second, true);
        SetLanguageSelectionMusicSuppressed(first, false);
        EXPECT_TRUE(IsLanguageSelectionMusicSuppressedInScene(World::Get().SceneName()));
    }
    EXPECT_EQ(heard, (std::vector{true, false, true}));
    // The death of the last owner announces nothing and leaves this flag set, while the query for
    // the scene already answers no.
    EXPECT_TRUE(LanguageSelectionMusicSuppressed());
    EXPECT_FALSE(IsLanguageSelectionMusicSuppressedInScene(World::Get().SceneName()));
    ResetLanguageSelectionMusicSuppression();
}

TEST_F(Settings, VolumesMigrateOnceAndSaveOnRequest) {
    Preferences::SetFloat("Settings_Volume", 0.4f);
    // The old single volume becomes both new ones and is written out here: 0.4 outlives the crash
    // without a Save, the 0.9 set next does not.
    AudioVolumeSettings::Initialize();
    AudioVolumeSettings::SetSfxVolume(0.9f);
    Crash();
    Preferences::SetFloat("Settings_Volume", 0.1f);
    EXPECT_EQ(AudioVolumeSettings::SfxVolume(), 0.4f);
    AudioVolumeSettings::SetSfxVolume(0.9f);
    AudioVolumeSettings::Save();
    Crash();
    EXPECT_EQ(AudioVolumeSettings::MusicVolume(), 0.4f);
    EXPECT_EQ(AudioVolumeSettings::SfxVolume(), 0.9f);
}

TEST_F(Settings, BadValuesReadAsSoundOnes) {
    // Finite values are clamped to 0 to 1, but those that are not finite read as the default of 1,
    // so minus infinity gives 1 and not 0.
    for (const auto& [stored, read] : {std::pair{std::nanf(""), 1.0f}, {-3, 0}, {7, 1}, {-Infinity, 1}}) {
        Preferences::SetFloat("Settings_MusicVolume", stored);
        // Makes the next read come from the preferences again.
        AudioVolumeSettings::ResetForRuntime();
        EXPECT_EQ(AudioVolumeSettings::MusicVolume(), read);
    }
    Preferences::SetInt("Settings_FrameRateLimit", 75);
    Preferences::SetInt("Settings_VisualQuality", -1);
    Preferences::SetString("Settings_Bloom", "off");
    EXPECT_EQ(FrameRateSettings::Limit(), 0);
    EXPECT_EQ(VisualSettings::RenderScale(), 0.75f);
    EXPECT_TRUE(VisualSettings::BloomEnabled());
}

TEST_F(Settings, DisplayChoicesFitTheDisplayAndAreRestored) {
    Screen::Get().display = {{2560, 1440}, {{3840, 2160}, {1280, 1024}, {1920, 1080}}};
    // The mode larger than the desktop is dropped, and 1280x720 and 1600x900 are offered though
    // the display lists neither.
    EXPECT_EQ(DisplaySettings::GetResolutions(DisplayMode::ExclusiveFullScreen),
              (std::vector<Resolution>{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}));
    EXPECT_EQ(DisplaySettings::SelectResolution({1200, 1000}, DisplaySettings::GetResolutions()),
              (Resolution{1280, 1024}));
    // Apply stores the choice itself, with no Save before the crash. Of the sizes offered,
    // 1600x900 lies nearest to 1700x1000.
    DisplaySettings::Apply({1700, 1000}, DisplayMode::FullScreenWindow);
    Crash();
    DisplaySettings::Restore();
    RunFrames();
    EXPECT_EQ(Screen::Width(), 1600);
    EXPECT_EQ(Screen::Mode(), DisplayMode::FullScreenWindow);
}

TEST_F(Settings, FrameRateFollowsTheLimitOrTheDisplay) {
    FrameRateSettings::SetLimit(90);
    Crash();
    FrameRateSettings::Apply();
    EXPECT_EQ(Screen::TargetFrameRate(), 90);
    EXPECT_EQ(FrameRateSettings::ResolveTarget(0, false, 144), Screen::DefaultFrameRate);
    // A fractional rate goes up to 120, where plain rounding would give 119. A rate of 0 falls
    // back to 60.
    EXPECT_EQ(FrameRateSettings::ResolveTarget(0, true, 119.2), 120);
    EXPECT_EQ(FrameRateSettings::ResolveTarget(0, true, 0), 60);
}

TEST_F(Settings, HapticsLetOnlyStrongerCuesThroughAndStopAtTheFirstFailure) {
    struct Bridge : HapticsBridge {
        int ApiLevel() override { return 30; }
        void Perform(int effect) override {
            // Noted before the throw, so that the failing effect is in the list as well.
            effects.push_back(effect);
            if (effect == 1) throw std::runtime_error("no window");
        }
        std::vector<int> effects;
    };
    options.phone = true;
    Restart();
    // Installed after the restart, which builds a new Application. That object owns the bridge, so
    // the reference holds only until the next restart.
    const auto& bridge = static_cast<Bridge&>(*(Application::Get().haptics = std::make_unique<Bridge>()));
    using enum MobileHapticCue;
    for (const MobileHapticCue cue : {Shot, Shot, Damage, ChargedShot}) MobileHaptics::Play(cue);
    RunSeconds(0.1);
    for (const MobileHapticCue cue : {Shield, Damage}) MobileHaptics::Play(cue);
    // Six cues come to three calls: the repeated Shot is held back, and nothing follows effect 1,
    // whose failure is logged once.
    EXPECT_EQ(bridge.effects, (std::vector{4, 17, 1}));
    EXPECT_EQ(TakeLogged("[Haptics]"), 1);
}

} // namespace
} // namespace Wexmoral::Core
