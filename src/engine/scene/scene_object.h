#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/affine.h"

namespace Wexmoral {

class Component;

/// Whether a search sees objects that are not active in the hierarchy.
enum class Search { ActiveOnly, IncludeInactive };

/// What stays the same when an object gets another parent.
enum class Keep { LocalPose, WorldPose };

/// A named node of the scene: a 2D transform, children and components.
///
/// Pointers that it hands out are good until the end of the frame. Keep a Ref for longer.
class SceneObject final : public Referable {
public:
    /// An active object, at the origin of its parent or of the scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// An inactive one, so that components can be added and wired before any of them wakes.
    static SceneObject& CreateInactive(std::string name, SceneObject* parent = nullptr);
    SceneObject& CreateChild(std::string childName) { return Create(std::move(childName), this); }

    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The collision layer, 0..31.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // Lifetime

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Destroys this and its children at the end of the frame, or that much scaled time later.
    void Destroy(float delaySeconds = 0);
    /// Destroys them now: callbacks run and Refs empty. The memory stays until the end of the frame.
    void DestroyImmediately();
    /// This or an ancestor goes at the end of this frame.
    bool IsDoomed() const { return doomed || (parent && parent->IsDoomed()); }
    /// Keeps this root object and its children across scene switches.
    void MakePersistent() { persistent = true; }
    /// Whether its root outlives scene switches.
    bool IsPersistent() const { return parent ? parent->IsPersistent() : persistent; }

    // Hierarchy

    SceneObject* Parent() const { return parent; }
    SceneObject& Root() { return parent ? parent->Root() : *this; }
    void SetParent(SceneObject* newParent, Keep keep = Keep::LocalPose);
    /// Copy this before a loop that adds, moves or immediately destroys children.
    const std::vector<SceneObject*>& Children() const { return children; }
    /// True for `ancestor` itself too.
    bool IsUnder(const SceneObject& ancestor) const {
        return this == &ancestor || (parent && parent->IsUnder(ancestor));
    }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// A direct child, or a path such as "Panel/Title". Sees inactive objects, and prefers live ones to doomed ones.
    SceneObject* FindChild(std::string_view path) const;
    /// The same for this object or a descendant at any depth.
    SceneObject* FindDescendant(std::string_view objectName, Search search = Search::IncludeInactive);

    // Transform. Rotations are degrees, counter-clockwise.

    Vec2 LocalPosition() const { return localPosition; }
    float LocalRotation() const { return localRotation; }
    Vec2 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec2 value);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 value);
    void SetLocalScale(float uniform) { SetLocalScale(Vec2::Splat(uniform)); }

    Vec2 Position() const { return LocalToWorld().origin; }
    /// The sum of the rotations down from the root; a mirrored ancestor reverses those below it. Not wrapped.
    float Rotation() const;
    /// The product of the scales down from the root.
    Vec2 WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }
    void SetPosition(Vec2 value);
    void SetRotation(float degrees);
    void SetPose(Vec2 position, float degrees);

    /// Unit axes of `Rotation`.
    Vec2 Right() const { return Vec2::FromAngle(Rotation()); }
    Vec2 Up() const { return Right().Perpendicular(); }

    const Affine& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Point(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Point(world); }
    /// Rises whenever this object's place in the world changes, through an ancestor too.
    std::uint32_t TransformRevision() const { return transformRevision; }

    // Components. T may be a base class or an interface; searches are depth-first and include this object.

    /// On an active object the component's OnCreate and OnEnable have run when this returns.
    template <class T, class... Args>
    T& Add(Args&&... arguments) {
        T* component = new T(std::forward<Args>(arguments)...);
        Attach(component);
        return *component;
    }

    template <class T>
    T* Get() const {
        for (Component* component : components) {
            if (T* match = As<T>(component)) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        AppendOwn(found);
        return found;
    }

    /// Sees inactive objects.
    template <class T>
    T* GetInParents() const {
        for (const SceneObject* object = this; object; object = object->parent) {
            if (T* match = object->Get<T>()) return match;
        }
        return nullptr;
    }

    /// Skips inactive children unless asked; this object is always searched.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        if (T* match = Get<T>()) return match;
        for (const SceneObject* child : children) {
            if (T* match = child->SeenBy(search) ? child->GetInChildren<T>(search) : nullptr) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        AppendInChildren(found, search);
        return found;
    }

    const std::vector<Component*>& Components() const { return components; }

private:
    friend class World;

    SceneObject(std::string objectName, SceneObject* parentObject, bool active);

    template <class T, class Base>
    static T* As(Base* component) {
        if constexpr (std::is_final_v<T>) {
            return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    template <class T>
    void AppendOwn(std::vector<T*>& found) const {
        for (Component* component : components) {
            if (T* match = As<T>(component)) found.push_back(match);
        }
    }

    template <class T>
    void AppendInChildren(std::vector<T*>& found, Search search) const {
        AppendOwn(found);
        for (const SceneObject* child : children) {
            if (child->SeenBy(search)) child->AppendInChildren(found, search);
        }
    }

    bool SeenBy(Search search) const { return activeSelf || search == Search::IncludeInactive; }
    void Attach(Component* component);
    std::vector<SceneObject*>& Siblings() const;
    bool ShouldBeActive() const;
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void InvalidateTransform();
    void BeginDestruction();
    void Retire();

    std::string name;
    SceneObject* parent;
    std::vector<SceneObject*> children; ///< owned
    std::vector<Component*> components; ///< owned

    Vec2 localPosition;
    Vec2 localScale = Vec2::One;
    float localRotation = 0;
    mutable Affine localToWorld;
    mutable bool transformStale = true;
    std::uint32_t transformRevision = 1;

    int layer = 0;
    bool activeSelf;
    bool activeInHierarchy = false;
    bool heldBack = false; ///< a root of a scene that is still being built
    bool persistent = false;
    bool doomed = false;
    bool destroying = false;
    bool retired = false;
};

/// Builds an inactive hierarchy and wires its references. To clone is to call it again.
using ObjectTemplate = std::function<SceneObject&()>;

/// Builds a template, gives it this pose in the world, and activates it.
SceneObject& Instantiate(const ObjectTemplate& build, Vec2 position = {}, float degrees = 0,
                         SceneObject* parent = nullptr);

} // namespace Wexmoral
