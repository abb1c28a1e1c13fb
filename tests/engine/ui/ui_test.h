/*
 * Gives the interface tests a restarted engine with one canvas, helpers that build boxes and
 * buttons on it, and helpers that post input. Most input helpers also run frames, so their effects
 * can be checked as soon as they return; `PostKey` does not, which lets a test hold a key or
 * combine events. Results are gathered as text, in `clicks` for button actions and in `EventLog`
 * for events.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_events.h"
#include "support/engine_test.h"

namespace Wexmoral {

/// Writes down the events that its object hears.
class EventLog final : public Component, public UiListener {
public:
    // Empties the log as it returns it, so each check sees only what came since the last one.
    std::string Take() { return std::exchange(heard, {}); }

    void OnPointerEnter(const PointerEvent&) override { heard += "enter "; }
    void OnPointerExit(const PointerEvent&) override { heard += "exit "; }
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }
    void OnSelect() override { heard += "select "; }
    void OnDeselect() override { heard += "deselect "; }
    void OnSubmit() override { heard += "submit "; }
    void OnCancel() override { heard += "cancel "; }

    // Public so that tests can add words of their own between the events; each word ends in a
    // space.
    std::string heard;
};

/// A screen of 800 x 600 with one canvas, on which a unit is a pixel.
class UiTest : public EngineTest {
protected:
    explicit UiTest(bool phone = false) {
        options.phone = phone;
        options.screenSize = {800, 600};
        // The options must be set before the restart to apply to it, and the canvas is created in
        // the restarted engine.
        RestartEngine();
        canvas = Canvas::Create("Canvas", 0);
    }

    /// `area` is measured from the parent's lower-left corner.
    UiRect& Box(std::string name, Rect area, UiRect* parent = nullptr) {
        return (parent ? *parent : canvas->Layout()).CreateChild(std::move(name)).Place({}, area.Min(), area.Size());
    }

    /// Its clicks are written to `clicks`.
    Button& AddButton(const std::string& name, Rect area, UiRect* parent = nullptr) {
        UiRect& rect = Box(name, area, parent);
        // The image gives the button a graphic for the pointer to hit.
        rect.Add<Image>();
        Button& button = rect.Add<Button>();
        // `name` is captured by copy because the handler outlives the reference passed in.
        button.clicked.Connect(button, [this, name] { clicks += name; });
        return button;
    }

    void MoveMouse(Vec2 point) {
        Input::Get().PostMousePosition(point);
        RunFrames();
    }
    void SetMouse(bool down, MouseButton button = MouseButton::Left) {
        Input::Get().PostButton(Input::Pointer().id, static_cast<int>(button), down);
        RunFrames();
    }
    void Click(Vec2 point, MouseButton button = MouseButton::Left) {
        // The pointer arrives in frames of its own, so hovering is handled before the press.
        MoveMouse(point);
        SetMouse(true, button);
        SetMouse(false, button);
    }
    /// A finger's press and release.
    void Touch(Vec2 point) {
        Input::Get().PostTouchBegin(1, point);
        RunFrames();
        Input::Get().PostTouchEnd(1, point);
        RunFrames();
    }

    static void PostKey(Key key, bool down) { Input::Get().PostButton(Input::Keys().id, static_cast<int>(key), down); }
    /// Down and up within one frame.
    void Tap(Key key) {
        PostKey(key, true);
        PostKey(key, false);
        RunFrames();
    }

    static std::string SelectedName() { return UiEvents::Selected() ? UiEvents::Selected()->Name() : ""; }

    Ref<Canvas> canvas;
    std::string clicks;
};

} // namespace Wexmoral
