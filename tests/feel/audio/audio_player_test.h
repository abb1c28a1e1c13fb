/*
 * Gives the audio tests a fixture that starts with cleared static state and can swap in a scene
 * with a single player. LoadScene hands the new player to a callback that sets its sounds or its
 * music before it wakes, and Record runs the engine while it captures what is heard.
 */
#pragma once

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/audio_volume_settings.h"
#include "engine/platform/preferences.h"
#include "feel/audio/audio_output_latency.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/audio/music_director.h"
#include "feel/audio/music_suite.h"
#include "feel/time/gameplay_time_controller.h"
#include "support/engine_test.h"
#include "support/sound.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {

class AudioPlayerTest : public EngineTest {
protected:
    using Mode = GameplayMusicMode2D;

    // The EngineTest part is constructed first, so the engine is there when the state left by an
    // earlier test is cleared.
    AudioPlayerTest() { ResetStatics(); }

    static void ResetStatics() {
        Core::AudioVolumeSettings::ResetForRuntime();
        Core::GameplayAudioRequests::ResetLanguageSelectionMusicSuppression();
        UI::GameLocalization::ResetForRuntime();
        GameplayTimeController2D::ResetStaticState();
        GameplayAudio2D::ResetAdaptiveMusicSession();
        AudioOutputLatency2D::ResetStaticState();
    }

    /// Switches to a scene that holds only a player, which `setUp` fills in before it wakes.
    static void LoadScene(const std::function<void(GameplayAudio2D&)>& setUp) {
        World::Get().SwitchScene("Test", [&] { setUp(SceneObject::Create("Audio").Add<GameplayAudio2D>()); });
    }
    static void LoadScene(const std::shared_ptr<const GameplayMusicSuite2D>& suite) {
        LoadScene([&](GameplayAudio2D& player) { player.musicSuite = suite; });
    }

    static void ConfirmLanguage() { Preferences::SetInt(UI::GameLocalization::LanguageConfirmationPrefKey, 1); }
    // Asks for the player anew at each call, so the result follows a player that a scene load has
    // replaced.
    static MusicDirector& Music() { return GameplayAudio2D::EnsureInstance().Music(); }

    std::vector<float> Record(double seconds) {
        return RecordChannel([&] { RunSeconds(seconds); });
    }
};

} // namespace Wexmoral::TwoD
