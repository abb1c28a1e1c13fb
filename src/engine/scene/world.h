#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral {

/// Owns every scene object and runs the components' callbacks.
class World : public Service<World> {
public:
    World() = default;
    ~World();

    /// Raised with the scene's name after its objects' creation and before their first-frame callbacks.
    Signal<const std::string&> sceneLoaded;

    const std::string& SceneName() const { return sceneName; }
    const std::vector<SceneObject*>& Roots() const { return roots; }

    /// Destroys all but the persistent objects, then runs `build`. What it creates wakes only once it has returned.
    /// If it throws, the scene is left empty. Not to be called from a component's callback.
    void SwitchScene(std::string name, const std::function<void()>& build);
    /// Destroys everything, persistent objects too.
    void Clear();

    /// The first object of that name in the scene, preferring a live one to a doomed one.
    static SceneObject* Find(std::string_view name, Search search = Search::ActiveOnly);

    template <class T>
    static T* FindFirst(Search search = Search::ActiveOnly) {
        for (const SceneObject* root : Get().roots) {
            if (T* match = root->SeenBy(search) ? root->GetInChildren<T>(search) : nullptr) return match;
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindAll(Search search = Search::ActiveOnly) {
        std::vector<T*> found;
        for (const SceneObject* root : Get().roots) {
            if (root->SeenBy(search)) root->AppendInChildren(found, search);
        }
        return found;
    }

    // The frame's phases. Each of the first three begins with the first-frame callbacks that are due.
    void RunPhysicsStep() { RunPhase(Component::PhysicsStepPhase, &Component::OnPhysicsStep); }
    void RunUpdate() { RunPhase(Component::UpdatePhase, &Component::OnUpdate); }
    void RunLateUpdate() { RunPhase(Component::LateUpdatePhase, &Component::OnLateUpdate); }
    void DestroyDoomed();

private:
    friend class Component;
    friend class SceneObject;

    struct Entry {
        int executionOrder;
        int instanceId;
        Ref<Component> component;

        bool operator<(const Entry& other) const {
            return std::pair(executionOrder, instanceId) < std::pair(other.executionOrder, other.instanceId);
        }
    };

    struct DoomedObject {
        Ref<SceneObject> object;
        double time;
    };

    static SceneObject* FindAmong(const std::vector<SceneObject*>& objects, std::string_view name, Search search);

    void QueueStart(Component& component);
    void RunStarts();
    void RunPhase(Component::Phase phase, void (Component::*callback)());
    void DestroyRoots(bool persistentToo);
    void Remove(Component& component);
    void FreeDead();

    std::string sceneName;
    std::vector<SceneObject*> roots; ///< owned
    bool buildingScene = false;

    std::vector<Entry> pendingStarts;
    std::array<std::vector<Entry>, Component::PhaseCount> phases; ///< each sorted

    std::vector<DoomedObject> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    // Destroyed, but kept in memory until no callback can be running on them.
    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

} // namespace Wexmoral
