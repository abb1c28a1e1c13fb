#pragma once

#include <map>
#include <vector>

#include "engine/base/service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/navigation_input.h"
#include "engine/ui/ui_listeners.h"

namespace Wexmoral {

class Canvas;
class Graphic;
struct InputButton;

/// Turns input into the events of ui_listeners.h, before the frame's updates, and keeps the selection.
class UiEvents : public Service<UiEvents> {
public:
    /// Nothing once its object has gone inactive.
    static SceneObject* Selected();
    /// On a phone a finger gives no focus, whether a control takes it or a screen hands it on in answer: its frame
    /// would stay lit like a choice. There, only keys, pads and code outside a finger's events move it.
    static void Select(SceneObject* object);
    /// Leaves a selection outside `root` alone.
    static void DeselectUnder(const SceneObject& root);

    /// The graphics under a screen point, front first.
    static std::vector<Graphic*> RaycastAll(Vec2 point);
    static bool IsOverUi(Vec2 point) { return !RaycastAll(point).empty(); }
    /// Whether a button, a slider or another selectable control is under a screen point, or under its picture there.
    static bool IsOverControl(Vec2 point);

    /// Whether this frame brought a submit, or a step of navigation. They report with nothing selected too.
    static bool SubmitPressed() { return Get().navigation.submit; }
    static bool MovePerformed() { return Get().navigation.move.has_value(); }

    /// Fits every canvas to the screen now. Everything below them is always up to date.
    static void ForceLayout();

    // A screen that reads the keys itself can switch these off.
    bool movesEnabled = true;
    bool submitEnabled = true;

    void Register(Canvas& canvas);
    void Update();

private:
    struct Press {
        Ref<SceneObject> target;
        Ref<SceneObject> dragTarget;
        Vec2 position;
        bool dragging = false;
    };

    void UpdateMouse();
    void UpdateTouches();
    void UpdateNavigation();

    void Hover(const PointerEvent& event, SceneObject* hit);
    void UpdatePress(PointerEvent event, const InputButton& button, SceneObject* hit);
    void BeginPress(const PointerEvent& event, SceneObject* hit);
    void Drag(const PointerEvent& event, Press& press);
    void ContinuePress(PointerEvent event, const InputButton& button, SceneObject* hit);
    void EndPress(const PointerEvent& event, SceneObject* hit);

    bool RefusesFocus(const SceneObject& object) const;

    std::vector<Ref<Canvas>> canvases;
    Ref<SceneObject> selected;
    bool handlingFingers = false;
    std::map<int, Press> presses;                         ///< by pointer id
    std::map<int, std::vector<Ref<SceneObject>>> hovered; ///< by pointer id, innermost first
    NavigationInput navigation;
};

} // namespace Wexmoral
