#include "app/scenes/audio_player.h"
#include "app/scenes/scenes.h"
#include "engine/render/camera.h"

namespace Wexmoral::App {

void BuildMainMenuScene() {
    CreateAudioPlayer();
    SceneObject::Create("Main Camera").Add<Camera>().backgroundColor = {0.006f, 0.018f, 0.032f, 1};
}

} // namespace Wexmoral::App
