#include "app/startup_hooks.h"

#include "core/startup/scene_router.h"

namespace Wexmoral::App::StartupHooks {

void ResetStatics() {
    // Core
    Core::SceneRouter::ResetForRuntime();
}

void BeforeFirstScene() {}

} // namespace Wexmoral::App::StartupHooks
