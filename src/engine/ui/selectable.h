#pragma once

#include "engine/ui/ui_listeners.h"
#include "engine/ui/ui_rect.h"

namespace Wexmoral {

class Graphic;
class Selectable;

struct Navigation {
    enum class Mode { None, Explicit, ByGeometry };

    Mode mode = Mode::ByGeometry;
    Ref<Selectable> up, down, left, right; ///< for Mode::Explicit
};

/// A control that can hold the keyboard's and gamepad's focus. It has no look of its own.
class Selectable : public UiElement, public UiListener {
public:
    /// Its own flag. A control that is not interactable still hears the pointer.
    bool interactable = true;
    Navigation navigation;
    Ref<Graphic> targetGraphic; ///< the graphic on its object, unless another is set

    /// Its own flag and that of every canvas group above it.
    bool IsInteractable() const;
    void Select() const;
    /// Where a move in that direction leads, if anywhere.
    Selectable* Neighbor(Vec2 direction) const;
    /// Whether the keys type into it while it holds the focus, which a finger may then give it even on a phone.
    virtual bool TakesTypedInput() const { return false; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnMove(Vec2 direction) override;

protected:
    void OnDisable() override;

private:
    void OnAttach() override;
    Selectable* NearestTowards(Vec2 direction) const;
};

class Button : public Selectable {
public:
    Signal<> clicked;
    /// As a pointer comes onto it or presses it, before the click that may follow: time to ready what the click opens.
    Signal<> approached;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override { Press(); }

    /// Raises `clicked`, if the button is active and interactable.
    void Press();
};

} // namespace Wexmoral
