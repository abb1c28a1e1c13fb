#include "app/scenes/audio_player.h"

#include "feel/audio/audio_content.h"
#include "feel/audio/audio_peak_guard.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::App {

void CreateAudioPlayer() {
    SceneObject& object = SceneObject::CreateInactive("GameplayAudio2D");
    // On the player's object the guard lasts through a scene load, as the sound does.
    object.Add<TwoD::AudioPeakGuard2D>();
    auto& player = object.Add<TwoD::GameplayAudio2D>();
    player.sounds = TwoD::AudioContent::Sounds();
    player.musicSuite = TwoD::AudioContent::Suite();
    object.SetActive(true);
}

} // namespace Wexmoral::App
