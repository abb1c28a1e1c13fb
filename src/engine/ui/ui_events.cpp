/*
 * Routes pointer, touch and navigation input to the listeners on scene objects. Update fits the
 * canvases, then hit-tests the mouse and the touches and brings their hover and presses up to date
 * by pointer id, and last sends the navigation commands to the selected object. A press lives in
 * `presses` from BeginPress to EndPress and remembers where it began and who may drag it. Handlers
 * can change the selection along the way, so the new state is stored before they are called.
 */
#include "engine/ui/ui_events.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Wexmoral {
namespace {

constexpr float DragThresholdPixels = 10;

// Reorders a copy, so the object's own list keeps its order. Activity is checked right before each
// call, so a listener that an earlier handler switched off hears nothing.
template <class Listener, class... Parameters, class... Args>
void Send(SceneObject* object, void (Listener::*handler)(Parameters...), const Args&... arguments) {
    if (!object) return;
    std::vector<Component*> components = object->Components();
    // Not the ranges form, which clang 14 cannot instantiate over libstdc++ 12.
    std::stable_partition(components.begin(), components.end(),
                          [](Component* it) { return !dynamic_cast<Selectable*>(it); });
    for (Component* component : components) {
        auto* listener = dynamic_cast<Listener*>(component);
        if (listener && component->IsActiveAndEnabled()) Guarded([&] { (listener->*handler)(arguments...); });
    }
}

template <class Listener>
SceneObject* NearestWith(SceneObject* object) {
    const auto listens = [](Component* it) { return it->IsActiveAndEnabled() && dynamic_cast<Listener*>(it); };
    while (object && std::ranges::none_of(object->Components(), listens)) object = object->Parent();
    return object;
}

SceneObject* ObjectAt(Vec2 point) {
    const std::vector<Graphic*> hits = UiEvents::RaycastAll(point);
    return hits.empty() ? nullptr : &hits.front()->Object();
}

} // namespace

SceneObject* UiEvents::Selected() {
    Ref<SceneObject>& selected = Get().selected;
    if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
    return selected;
}

void UiEvents::Select(SceneObject* object) {
    // A refused object clears the selection instead of leaving the previous one.
    if (object && Get().RefusesFocus(*object)) object = nullptr;
    SceneObject* previous = Selected();
    if (previous == object) return;
    Get().selected = object;
    Send(previous, &UiListener::OnDeselect);
    // An OnDeselect handler may have selected something else. That nested call has sent its own
    // OnSelect, so this object must not get one.
    if (Selected() == object) Send(object, &UiListener::OnSelect);
}

bool UiEvents::RefusesFocus(const SceneObject& object) const {
    if (!handlingFingers || !Application::IsPhone()) return false;
    // Typing goes to the focus, so a field that a finger opens for it keeps it.
    const Selectable* control = object.Get<Selectable>();
    return !control || !control->TakesTypedInput();
}

void UiEvents::DeselectUnder(const SceneObject& root) {
    if (Selected() && Selected()->IsUnder(root)) Select(nullptr);
}

std::vector<Graphic*> UiEvents::RaycastAll(Vec2 point) {
    std::vector<Canvas*> ordered;
    for (Canvas* canvas : Get().canvases) {
        if (canvas && canvas->IsActiveAndEnabled() && canvas->receivesPointers) ordered.push_back(canvas);
    }
    // Back to front: overlays come after the rest whatever their sortingOrder, and ties stay in
    // the order of registration. Once the hits are reversed, an overlay of order 0 is ahead of a
    // plain canvas of order 5.
    std::ranges::stable_sort(ordered, {}, [](Canvas* it) { return std::pair(it->IsOverlay(), it->sortingOrder); });

    std::vector<Graphic*> hits;
    for (const Canvas* canvas : ordered) {
        canvas->VisitGraphics([&](Graphic& graphic, const InheritedUiState& state) {
            if (!graphic.raycastTarget || !state.blocksRaycasts || (state.clip && !state.clip->Contains(point))) return;
            if (graphic.Layout().ContainsScreenPoint(point)) hits.push_back(&graphic);
        });
    }
    std::ranges::reverse(hits);
    return hits;
}

void UiEvents::Register(Canvas& canvas) {
    canvases.emplace_back(canvas);
}

bool UiEvents::IsOverControl(Vec2 point) {
    return std::ranges::any_of(RaycastAll(point),
                               [](const Graphic* hit) { return hit->Object().GetInParents<Selectable>() != nullptr; });
}

void UiEvents::ForceLayout() {
    std::erase(Get().canvases, nullptr);
    for (Canvas* canvas : std::vector(Get().canvases)) {
        if (canvas) canvas->Fit();
    }
}

void UiEvents::Update() {
    // First, so that the hit tests below use this frame's rects. Navigation is sent last, so a
    // submit reaches what a press in the same frame selected.
    ForceLayout();
    navigation.Read();
    UpdateMouse();
    UpdateTouches();
    UpdateNavigation();
}

void UiEvents::UpdateMouse() {
    const Mouse& mouse = Input::Pointer();
    SceneObject* hit = mouse.position.x >= 0 ? ObjectAt(mouse.position) : nullptr;
    Hover({-1, MouseButton::Left, mouse.position}, hit);
    for (const InputButton& button : mouse.buttons) {
        // Each button presses under its own id: code 1 gives -2. Hover uses -1 for the mouse as a
        // whole.
        UpdatePress({-1 - button.code, static_cast<MouseButton>(button.code), mouse.position}, button, hit);
    }
    if (mouse.scroll != Vec2::Zero) Send(NearestWith<UiScrollListener>(hit), &UiScrollListener::OnScroll, mouse.scroll);
}

void UiEvents::UpdateTouches() {
    handlingFingers = true; // the handlers are guarded, so nothing skips the reset
    for (const Touch& touch : Input::Fingers().touches) {
        if (!touch.IsInUse()) continue;
        // A finger may have travelled within its first frame: the press belongs where it landed.
        if (touch.press->pressed) {
            // A finger that lands and moves 15 pixels within one frame is pressed at its start,
            // then passes the drag threshold in ContinuePress below.
            const PointerEvent landing{touch.id, MouseButton::Left, touch.startPosition, touch.startPosition};
            SceneObject* landedOn = ObjectAt(landing.position);
            Hover(landing, landedOn);
            BeginPress(landing, landedOn);
        }
        const PointerEvent event{touch.id, MouseButton::Left, touch.position};
        SceneObject* hit = ObjectAt(touch.position);
        Hover(event, hit);
        ContinuePress(event, *touch.press, hit);
        if (touch.press->held) continue;
        // A lifted finger is over nothing, so this sends the exits. The erase must follow, since
        // Hover writes an entry for the id.
        Hover(event, nullptr);
        hovered.erase(touch.id);
    }
    handlingFingers = false;
}

void UiEvents::Hover(const PointerEvent& event, SceneObject* hit) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* object = hit; object; object = object->Parent()) now.emplace_back(object);
    // Ancestors common to both lists hear nothing: when the pointer goes from one button to its
    // sibling, their parent stays entered.
    const auto before = std::exchange(hovered[event.pointerId], now);
    for (SceneObject* object : before) {
        if (std::count(now.begin(), now.end(), object) == 0) Send(object, &UiListener::OnPointerExit, event);
    }
    for (SceneObject* object : now) {
        if (std::count(before.begin(), before.end(), object) == 0) Send(object, &UiListener::OnPointerEnter, event);
    }
}

void UiEvents::ContinuePress(PointerEvent event, const InputButton& button, SceneObject* hit) {
    const auto press = presses.find(event.pointerId);
    if (press == presses.end()) return;
    event.pressPosition = press->second.position;
    Drag(event, press->second);
    if (button.released) EndPress(event, hit);
}

void UiEvents::UpdatePress(PointerEvent event, const InputButton& button, SceneObject* hit) {
    // The old press ends first, as a button may be released and pressed again within one frame.
    ContinuePress(event, button, hit);
    if (!button.pressed) return;
    event.pressPosition = event.position;
    BeginPress(event, hit);
    // For a press and release in one frame: ContinuePress ran before the press existed, so it
    // would otherwise stay open.
    if (!button.held) EndPress(event, hit);
}

void UiEvents::BeginPress(const PointerEvent& event, SceneObject* hit) {
    SceneObject* target = NearestWith<UiListener>(hit);
    // Comes before OnPointerDown, in which a control may select itself. A press on the selected
    // object leaves it alone, so a field keeps its typing.
    if (event.IsPrimary() && target != Selected()) Select(nullptr);
    SceneObject* dragTarget = event.IsPrimary() ? NearestWith<UiDragListener>(hit) : nullptr;
    presses[event.pointerId] = {target, dragTarget, event.position};
    Send(dragTarget, &UiDragListener::OnGrab, event);
    Send(target, &UiListener::OnPointerDown, event);
}

void UiEvents::Drag(const PointerEvent& event, Press& press) {
    if (!press.dragTarget) return;
    if (!press.dragging) {
        // A slider, which is pressed and dragged as one object, follows at once.
        const bool takesOver = press.target != press.dragTarget;
        if (takesOver && Distance(event.position, press.position) < DragThresholdPixels) return;
        press.dragging = true;
        // With the target emptied, EndPress sends it no second OnPointerUp and no click.
        if (takesOver) Send(std::exchange(press.target, nullptr).Get(), &UiListener::OnPointerUp, event);
        Send(press.dragTarget.Get(), &UiDragListener::OnBeginDrag, event);
    }
    // Sent each frame even if the pointer rests, which lets ScrollView's speed die down before the
    // release.
    Send(press.dragTarget.Get(), &UiDragListener::OnDrag, event);
}

void UiEvents::EndPress(const PointerEvent& event, SceneObject* hit) {
    // The id must be in `presses`, which both callers ensure: mapped() on an empty node is
    // undefined.
    const Press press = presses.extract(event.pointerId).mapped();
    // A press that ends because the window lost the focus is no click.
    const bool clicked = press.target && press.target == NearestWith<UiListener>(hit) && Application::HasFocus();
    Send(press.target.Get(), &UiListener::OnPointerUp, event);
    if (clicked) Send(press.target.Get(), &UiListener::OnPointerClick, event);
    if (press.dragging) Send(press.dragTarget.Get(), &UiDragListener::OnEndDrag, event);
}

void UiEvents::UpdateNavigation() {
    // Selected is asked anew for each command, so a submit in the same frame goes to where the
    // move led.
    if (navigation.move && movesEnabled) Send(Selected(), &UiListener::OnMove, *navigation.move);
    if (navigation.submit && submitEnabled) Send(Selected(), &UiListener::OnSubmit);
    if (navigation.cancel) Send(Selected(), &UiListener::OnCancel);
}

} // namespace Wexmoral
