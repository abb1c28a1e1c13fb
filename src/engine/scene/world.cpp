/*
 * Builds and tears down scenes, runs component callbacks phase by phase, and frees what was
 * destroyed. A component queued by QueueStart is started by RunStarts, which also files it in the
 * sorted phase lists that RunPhase walks. Destruction has two stages: callbacks run and Refs empty
 * first, while the memory waits in the dead lists. DestroyRoots and DestroyDoomed end with
 * FreeDead, which releases it, so neither may run beneath a component's callback.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/scene/time.h"

namespace Wexmoral {

World::~World() {
    Clear();
}

void World::SwitchScene(std::string name, const std::function<void()>& build) {
    DestroyRoots(false);
    sceneName = std::move(name);

    buildingScene = true;
    try {
        build();
    } catch (...) {
        buildingScene = false;
        DestroyRoots(false);
        throw;
    }
    buildingScene = false;

    // Activity spreads through every root before the first SyncLifecycle, so a waking component
    // finds the whole scene's flags settled.
    std::vector<Component*> woken;
    for (SceneObject* root : roots) {
        root->heldBack = false;
        root->PropagateActivity(woken);
    }
    // Stable, so components of equal order wake in the order they were collected.
    std::ranges::stable_sort(woken, {}, &Component::executionOrder);
    for (Component* component : woken) component->SyncLifecycle();

    sceneLoaded.Emit(sceneName);
    RunStarts();
}

void World::Clear() {
    DestroyRoots(true);
}

void World::DestroyRoots(bool persistentToo) {
    // Destruction callbacks may create objects, which belong to the old scene as well. The bound keeps an object
    // that respawns itself from hanging the game.
    constexpr int MaxPasses = 8;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        std::vector<SceneObject*> leaving = roots;
        if (!persistentToo) std::erase_if(leaving, [](const SceneObject* root) { return root->persistent; });
        if (leaving.empty()) break;
        for (SceneObject* root : leaving) root->DestroyImmediately();
    }
    FreeDead();
}

SceneObject* World::Find(std::string_view name, Search search) {
    return FindAmong(Get().roots, name, search);
}

SceneObject* World::FindAmong(const std::vector<SceneObject*>& objects, std::string_view name, Search search) {
    SceneObject* fallback = nullptr;
    for (SceneObject* object : objects) {
        if (!object->SeenBy(search)) continue;
        // A match's children need no search: if it is doomed, IsDoomed holds for them too.
        SceneObject* match = object->name == name ? object : FindAmong(object->children, name, search);
        if (match && !match->IsDoomed()) return match;
        if (!fallback) fallback = match;
    }
    return fallback;
}

void World::QueueStart(Component& component) {
    pendingStarts.push_back({component.executionOrder, component.InstanceId(), component});
}

// Repeats because OnStart may queue more components; they form a new batch, leaving the one being
// walked untouched.
void World::RunStarts() {
    while (!pendingStarts.empty()) {
        std::vector<Entry> batch = std::exchange(pendingStarts, {});
        std::sort(batch.begin(), batch.end());
        for (const Entry& entry : batch) {
            Component* component = entry.component;
            if (!component) continue;
            component->startQueued = false;
            if (!component->live) continue;
            component->started = true;
            // Keeps each list sorted: (0, 7) lands between (0, 5) and (10, 2). Every phase takes
            // the entry, and RunPhase later drops it where inPhase is false.
            for (auto& phase : phases) phase.insert(std::upper_bound(phase.begin(), phase.end(), entry), entry);
            Guarded([&] { component->OnStart(); });
        }
    }
}

void World::RunPhase(Component::Phase phase, void (Component::*callback)()) {
    RunStarts();
    // Only RunStarts adds to the list, so it holds still while the callbacks run.
    for (const Entry& entry : phases[phase]) {
        Component* component = entry.component;
        if (component && component->live) Guarded([&] { (component->*callback)(); });
    }
    // Components that are merely not live keep their place, to be called again once live.
    std::erase_if(phases[phase], [&](const Entry& entry) {
        const Component* component = entry.component;
        return !component || !component->inPhase[phase];
    });
}

// Goes round until a pass finds nothing to destroy, as callbacks may doom more. Delayed objects
// return to the list without asking for another pass, or the loop would never end: Time::Now
// stands still within a frame.
void World::DestroyDoomed() {
    for (bool again = true; again;) {
        again = false;
        for (Component* component : std::exchange(doomedComponents, {})) {
            if (component) Remove(*component);
            again = true;
        }
        for (const DoomedObject& doomed : std::exchange(doomedObjects, {})) {
            if (!doomed.object) continue;
            if (doomed.time > Time::Now()) {
                doomedObjects.push_back(doomed);
                continue;
            }
            doomed.object->DestroyImmediately();
            again = true;
        }
    }
    FreeDead();
}

void World::Remove(Component& component) {
    component.BeginDestruction();
    std::erase(component.object->components, &component);
    component.ExpireRefs();
    deadComponents.emplace_back(&component);
}

void World::FreeDead() {
    // Destructors may destroy further objects.
    while (!deadComponents.empty() || !deadObjects.empty()) {
        std::exchange(deadComponents, {}).clear();
        std::exchange(deadObjects, {}).clear();
    }
}

} // namespace Wexmoral
