/*
 * Holds the engine's services in one struct, whose order of declaration is also their order of
 * construction, and takes them through each frame. A frame opens the clock and the input, gives
 * scene loading its share, runs as many physics steps as the clock grants, and then makes the
 * per-frame updates. Doomed objects are destroyed last, after the update code that might still
 * reach them.
 */
#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/platform/system.h"
#include "engine/render/renderer.h"
#include "engine/scene/clock.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/text/typography.h"
#include "engine/tween/tween_player.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral {

/// Each may use those above it.
struct Engine::Services {
    // Comes first because members are initialised in order, and the initialisers below read this
    // copy.
    EngineOptions options;

    Clock clock{options.virtualClock};
    Input input{};
    Screen screen{options.screenSize, options.phone};
    Application application{options.phone, options.locale, options.dataFolder,
                            options.packageFolder.empty() ? System::ExecutableFolder() : options.packageFolder};
    Preferences preferences{options.dataFolder};
    Content content{options.contentFolder};
    Audio audio{options.soundDevice && !options.virtualClock};
    SceneLoader scenes{};
    Renderer renderer{};
    PhysicsWorld physics{};
    Typography typography{};
    UiEvents ui{};
    RoutineScheduler routines{};
    TweenPlayer tweens{};

    World world{};
};

Engine::Engine(const EngineOptions& options) : services(new Services{options}) {
    ReturnLargeBlocksToTheSystem();
    Random::Stream() = RandomStream(options.seed);
}

Engine::~Engine() {
    // Objects and assets go while every service that they may use is still there.
    services->world.Clear();
    services->content.ClearCache();
}

void Engine::Frame(double seconds) {
    Services& s = *services;
    s.clock.BeginFrame(seconds);
    s.audio.Update(seconds);
    s.input.BeginFrame();
    s.typography.atlas.Trim();
    s.scenes.Update();

    while (s.clock.BeginStep()) {
        // The last frame left the bodies shown part of the way through a step; their full poses
        // return before the step's code reads them.
        s.physics.ShowPoses(1);
        s.world.RunPhysicsStep();
        s.physics.Step(Time::StepLength());
        s.routines.ResumeAfterPhysicsStep();
        s.clock.EndStep();
    }
    // Shows the bodies as far along as the time left over reaches, so that motion stays smooth
    // when frames and steps differ in rate.
    s.physics.ShowPoses(Time::StepFraction());

    s.ui.Update();
    s.world.RunUpdate();
    s.routines.ResumeAfterUpdates();
    s.tweens.Update();

    s.world.RunLateUpdate();

    s.world.DestroyDoomed();
}

} // namespace Wexmoral
