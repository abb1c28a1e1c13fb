#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral {

/// The execution order of the engine's own components: they are ready before the game's components wake.
constexpr int EngineExecutionOrder = -10000;

/// A behaviour attached to a scene object, made by `SceneObject::Add`.
///
/// The constructor runs before the component has an object: set-up that needs one belongs in OnCreate.
class Component : public Referable {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *object; }

    /// The component's own flag.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Between OnEnable and OnDisable: enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }

    /// Removes this component, not its object, at the end of the frame.
    void DestroyComponent();

    /// Runs the routine to its first wait now. It ends when this component is destroyed or its object deactivated;
    /// merely disabling the component leaves it running. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    /// Callbacks run by rising execution order, then by creation.
    explicit Component(int order = 0) : executionOrder(order) {}

private:
    friend class SceneObject;
    friend class World;

    enum Phase : std::uint8_t { PhysicsStepPhase, UpdatePhase, LateUpdatePhase, PhaseCount };

    /// At once, inside `Add`, even on an inactive object. For engine components that must work while inactive.
    virtual void OnAttach() {}
    /// Once, when the object is first active in the hierarchy, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first of the three callbacks below.
    virtual void OnStart() {}
    // A component that does not override one of these drops out of that phase at its first call.
    virtual void OnPhysicsStep() { Leave(PhysicsStepPhase); }
    virtual void OnUpdate() { Leave(UpdatePhase); }
    virtual void OnLateUpdate() { Leave(LateUpdatePhase); }
    /// Its object or an ancestor got another parent. Also while inactive.
    virtual void OnParentChanged() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Refs to the objects that go with it still resolve here, but not in the destructor.
    virtual void OnDestroy() {}

    void Leave(Phase phase) { inPhase[phase] = false; }
    /// Runs whichever of OnCreate, OnEnable and OnDisable the flags now call for.
    void SyncLifecycle();
    void BeginDestruction();

    SceneObject* object = nullptr;
    std::vector<RoutineHandle> routines;
    int executionOrder;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool startQueued = false;
    bool started = false;
    bool destroying = false;
    bool inPhase[PhaseCount] = {true, true, true};
};

} // namespace Wexmoral
