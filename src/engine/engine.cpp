#include "engine/engine.h"

#include "engine/content/content.h"
#include "engine/math/random.h"
#include "engine/platform/preferences.h"
#include "engine/scene/clock.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_player.h"

namespace Wexmoral {

/// Each may use those above it.
struct Engine::Services {
    EngineOptions options;

    Clock clock{options.virtualClock};

    Preferences preferences{options.dataFolder};

    Content content{options.contentFolder};

    RoutineScheduler routines{};
    TweenPlayer tweens{};

    World world{};
};

Engine::Engine(const EngineOptions& options) : services(new Services{options}) {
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

    while (s.clock.BeginStep()) {
        s.world.RunPhysicsStep();
        s.routines.ResumeAfterPhysicsStep();
        s.clock.EndStep();
    }

    s.world.RunUpdate();
    s.routines.ResumeAfterUpdates();
    s.tweens.Update();

    s.world.RunLateUpdate();

    s.world.DestroyDoomed();
}

} // namespace Wexmoral
