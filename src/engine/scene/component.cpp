/*
 * Drives a component's callbacks from its flags and its object's activity. Changes of either end
 * in SyncLifecycle, which compares the wanted state with the current one and calls only what
 * differs; destruction goes the same way, so OnDisable comes before OnDestroy.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/world.h"

namespace Wexmoral {

void Component::SetEnabled(bool value) {
    enabled = value;
    if (object) SyncLifecycle();
}

void Component::DestroyComponent() {
    World::Get().doomedComponents.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroying || !object->ActiveInHierarchy()) return {};
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return RoutineScheduler::Get().Start(std::move(routine), routines);
}

void Component::StopAllRoutines() {
    // The list is emptied first, since stopping a routine destroys its locals, whose destructors
    // may reach this component again.
    for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::SyncLifecycle() {
    if (!created && !destroying && object->ActiveInHierarchy()) {
        created = true;
        Guarded([this] { OnCreate(); });
    }
    // Worked out only after OnCreate, which may itself disable or destroy the component.
    const bool shouldLive = created && enabled && !destroying && object->ActiveInHierarchy();
    if (live != shouldLive) {
        live = shouldLive;
        if (live && !started && !std::exchange(startQueued, true)) World::Get().QueueStart(*this);
        Guarded([this] { live ? OnEnable() : OnDisable(); });
    }
    if (destroying || !object->ActiveInHierarchy()) StopAllRoutines();
}

void Component::BeginDestruction() {
    if (std::exchange(destroying, true)) return;
    SyncLifecycle();
    if (created) Guarded([this] { OnDestroy(); });
}

} // namespace Wexmoral
