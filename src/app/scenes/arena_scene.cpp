#include "app/scenes/audio_player.h"
#include "app/scenes/scenes.h"
#include "feel/effects/screen/arena_camera.h"

namespace Wexmoral::App {

void BuildArenaScene() {
    CreateAudioPlayer();
    TwoD::CreateArenaCamera();
}

} // namespace Wexmoral::App
