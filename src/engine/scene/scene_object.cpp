/*
 * Keeps the tree of scene objects: ownership, activity, destruction and transforms. A parent's
 * list, or the world's roots, holds each attached object, and Siblings picks which. Activity and
 * transform changes spread down the tree, the first as cached flags followed by component
 * callbacks, the second as stale marks that LocalToWorld resolves when read. Destruction first
 * runs the callbacks, then detaches and retires the object with its children, and leaves it to the
 * world's list of dead objects.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral {
namespace {

/// −1 where the parent's frame is mirrored, so that turns inside it go the other way.
float Handedness(const SceneObject& object) {
    return Sign(object.LocalToWorld().Determinant());
}

float SafeRatio(float value, float divisor) {
    // A zero scale cannot be divided out, so the value stays as it is instead of becoming infinite
    // or NaN.
    return divisor == 0 ? value : value / divisor;
}

} // namespace

SceneObject::SceneObject(std::string objectName, SceneObject* parentObject, bool active)
    : name(std::move(objectName)), parent(parentObject), activeSelf(active) {
    if (parent && parent->retired) throw std::logic_error("A destroyed object cannot take children.");
    // A root made while a scene is being built stays inactive, whatever its own flag says, for as
    // long as it is held back.
    heldBack = !parent && World::Get().buildingScene;
    activeInHierarchy = ShouldBeActive();
    Siblings().push_back(this);
}

SceneObject::~SceneObject() {
    for (SceneObject* child : children) delete child;
    while (!components.empty()) {
        // Newest first, and off the list before its destructor runs, so the list never holds a
        // component that is already gone.
        const std::unique_ptr<Component> last(components.back());
        components.pop_back();
    }
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return *new SceneObject(std::move(name), parent, true);
}

SceneObject& SceneObject::CreateInactive(std::string name, SceneObject* parent) {
    return *new SceneObject(std::move(name), parent, false);
}

void SceneObject::Attach(Component* component) {
    component->object = this;
    components.push_back(component);
    // A retired object still owns the component, but its refs expire at once and it gets no
    // callbacks.
    if (retired) return component->ExpireRefs();
    component->OnAttach();
    component->SyncLifecycle();
}

void SceneObject::SetActive(bool value) {
    activeSelf = value;
    RefreshActivity();
}

bool SceneObject::ShouldBeActive() const {
    return activeSelf && !retired && (parent ? parent->activeInHierarchy : !heldBack);
}

void SceneObject::RefreshActivity() {
    // All flags change before any callback runs, so that each callback sees the finished state.
    std::vector<Component*> affected;
    PropagateActivity(affected);
    // On the way out the engine's components go last, so the game's can still use them in OnDisable.
    const auto rank = [this](const Component* component) {
        // With orders -10000, 0 and 50, activation runs them in that order. Deactivation ranks
        // them 1, 0 and 0, so the engine's goes last and the stable sort keeps the other two as
        // they were collected.
        return activeInHierarchy ? component->executionOrder : int{component->executionOrder <= EngineExecutionOrder};
    };
    std::stable_sort(affected.begin(), affected.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    for (Component* component : affected) component->SyncLifecycle();
}

void SceneObject::PropagateActivity(std::vector<Component*>& affected) {
    // A child's state depends on its parent only through activeInHierarchy, so where that does not
    // change, nothing below needs a visit.
    if (activeInHierarchy == ShouldBeActive()) return;
    activeInHierarchy = !activeInHierarchy;
    affected.insert(affected.end(), components.begin(), components.end());
    for (SceneObject* child : children) child->PropagateActivity(affected);
}

void SceneObject::Destroy(float delaySeconds) {
    if (doomed || destroying) return;
    // A delayed destruction does not mark the object as doomed yet, so a later call can still
    // destroy it sooner. Without a delay the time is minus infinity, which has passed whatever the
    // clock reads.
    doomed = delaySeconds <= 0;
    World::Get().doomedObjects.push_back({this, doomed ? -Infinity : Time::Now() + delaySeconds});
}

void SceneObject::DestroyImmediately() {
    if (destroying) return;
    BeginDestruction();
    if (retired) return; // a callback destroyed an ancestor
    // Siblings goes by the parent, so the object must leave that list before the parent is
    // cleared.
    std::erase(Siblings(), this);
    parent = nullptr;
    Retire();
    World::Get().deadObjects.emplace_back(this);
}

void SceneObject::BeginDestruction() {
    doomed = destroying = true;
    // Callbacks may add components and move children, hence the indices and the copy.
    for (const bool engines : {false, true}) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            // The game's components go first. The second pass takes them all, but BeginDestruction
            // returns at once for those already done.
            if (engines || components[i]->executionOrder > EngineExecutionOrder) components[i]->BeginDestruction();
        }
    }
    for (SceneObject* child : std::vector(children)) {
        // A callback may have moved this child elsewhere, and then it must survive.
        if (child->parent == this) child->BeginDestruction();
    }
}

void SceneObject::Retire() {
    retired = doomed = destroying = true;
    activeInHierarchy = false;
    // Whatever the destruction callbacks added has not had its own yet.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->BeginDestruction();
    // Refs expire only after the last of this object's destruction callbacks, which may still
    // resolve them.
    for (Component* component : components) component->ExpireRefs();
    for (SceneObject* child : std::vector(children)) child->Retire();
    ExpireRefs();
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return parent ? parent->children : World::Get().roots;
}

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
    if (newParent == parent || destroying) return;
    // Putting an object under its own descendant would close a loop that the recursive walks could
    // never leave.
    if (newParent && (newParent->IsUnder(*this) || newParent->retired)) {
        throw std::invalid_argument("An object cannot be put under itself or under a destroyed object.");
    }
    // The world pose has to be read before the parent changes, since it is derived from the
    // parent.
    const Vec2 position = Position();
    const float rotation = Rotation();
    const Vec2 scale = WorldScale();

    std::erase(Siblings(), this);
    parent = newParent;
    heldBack = !parent && World::Get().buildingScene;
    Siblings().push_back(this);
    InvalidateTransform();

    if (keep == Keep::WorldPose) {
        const Vec2 inherited = parent ? parent->WorldScale() : Vec2::One;
        // A world scale of 3 under a parent whose world scale is 2 becomes a local scale of 1.5.
        SetLocalScale({SafeRatio(scale.x, inherited.x), SafeRatio(scale.y, inherited.y)});
        SetPose(position, rotation);
    }
    for (Component* component : GetAllInChildren<Component>(Search::IncludeInactive)) {
        Guarded([&] { component->OnParentChanged(); });
    }
    // Last, as the new parent may be active where the old one was not; callbacks then see the new
    // place and pose.
    RefreshActivity();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    if (std::erase(siblings, this) == 0) return;
    // The index counts the list without this object: moving A to 2 in A, B, C leaves B, C and
    // inserts at the end. The clamp sends larger values there too.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    SceneObject* fallback = nullptr;
    for (SceneObject* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // For "arm/hand" this child must be named "arm", and "hand" is sought below it. When that
        // fails, the search goes on to the next sibling of the same name.
        SceneObject* match = slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
        if (match && !match->IsDoomed()) return match;
        // A doomed match is returned only when no other is found.
        if (!fallback) fallback = match;
    }
    return fallback;
}

SceneObject* SceneObject::FindDescendant(std::string_view objectName, Search search) {
    return World::FindAmong({this}, objectName, search);
}

void SceneObject::InvalidateTransform() {
    transformStale = true;
    ++transformRevision;
    // The whole subtree is marked, since each child's cached matrix contains this one's.
    for (SceneObject* child : children) child->InvalidateTransform();
}

void SceneObject::SetLocalPosition(Vec2 value) {
    if (std::exchange(localPosition, value) != value) InvalidateTransform();
}

void SceneObject::SetLocalRotation(float degrees) {
    if (std::exchange(localRotation, degrees) != degrees) InvalidateTransform();
}

void SceneObject::SetLocalScale(Vec2 value) {
    if (std::exchange(localScale, value) != value) InvalidateTransform();
}

float SceneObject::Rotation() const {
    // Under a mirrored parent turned by 30, a local rotation of 10 gives 20. SetRotation inverts
    // it: -1 * (20 - 30) is 10 again.
    return parent ? parent->Rotation() + Handedness(*parent) * localRotation : localRotation;
}

void SceneObject::SetPosition(Vec2 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetRotation(float degrees) {
    SetLocalRotation(parent ? Handedness(*parent) * (degrees - parent->Rotation()) : degrees);
}

void SceneObject::SetPose(Vec2 position, float degrees) {
    SetPosition(position);
    SetRotation(degrees);
}

const Affine& SceneObject::LocalToWorld() const {
    // Rebuilt only on the first read after a change; the parent's matrix is brought up to date on
    // the way by the same call.
    if (std::exchange(transformStale, false)) {
        localToWorld = Affine::From(localPosition, localRotation, localScale);
        if (parent) localToWorld = parent->LocalToWorld() * localToWorld;
    }
    return localToWorld;
}

SceneObject& Instantiate(const ObjectTemplate& build, Vec2 position, float degrees, SceneObject* parent) {
    SceneObject& object = build();
    object.SetParent(parent);
    object.SetPose(position, degrees);
    // Activated last, so that the components of an object built inactive are created with their
    // parent and pose in place.
    object.SetActive(true);
    return object;
}

} // namespace Wexmoral
