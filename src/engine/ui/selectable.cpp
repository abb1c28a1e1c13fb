/*
 * Gives controls their focus behaviour and buttons their click. A primary press or a move ends in
 * UiEvents::Select, which holds the one selection; the controls store none themselves. Moves find
 * their target through Neighbor, by explicit links or by position on the screen, and a button's
 * click and submit meet in Press.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral {

void Selectable::OnAttach() {
    targetGraphic = Layout().Object().Get<Graphic>();
}

void Selectable::OnDisable() {
    // Asking drops a selection that has gone inactive, which must not come back with the object.
    UiEvents::Selected();
}

bool Selectable::IsInteractable() const {
    return interactable && InheritedUiState::Of(Object()).interactable;
}

void Selectable::Select() const {
    UiEvents::Select(&Object());
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (event.IsPrimary() && IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
}

void Button::OnPointerEnter(const PointerEvent&) {
    approached.Emit();
}

void Button::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // A touch both enters and presses, so one tap can raise this twice; handlers must bear the
    // repeat.
    approached.Emit();
}

void Selectable::OnMove(Vec2 direction) {
    // An inactive neighbour is not skipped for one further on: the selection stays where it is.
    if (const Selectable* next = Neighbor(direction); next && next->IsActiveAndEnabled()) next->Select();
}

Selectable* Selectable::Neighbor(Vec2 direction) const {
    switch (navigation.mode) {
        case Navigation::Mode::None: return nullptr;
        case Navigation::Mode::ByGeometry: return NearestTowards(direction);
        case Navigation::Mode::Explicit: break;
    }
    if (direction.y != 0) return direction.y > 0 ? navigation.up : navigation.down;
    return direction.x > 0 ? navigation.right : navigation.left;
}

Selectable* Selectable::NearestTowards(Vec2 direction) const {
    // The middle of the edge on that side: direction (1, 0) gives the point (1, 0.5) of the rect.
    const Vec2 edge = Layout().ScreenRect().At(Vec2::Half + direction / 2);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : World::FindAll<Selectable>()) {
        if (other == this || !other->Enabled() || other->navigation.mode == Navigation::Mode::None) continue;
        // The cosine over the distance: near and straight ahead both count.
        const Vec2 offset = other->Layout().ScreenRect().Center() - edge;
        // Offsets (100, 0) and (50, 50) both score 0.01 for direction (1, 0), and the first found
        // keeps a tie. Starting from 0 rules out what lies behind or square to the direction; a
        // zero offset gives NaN, which fails the comparison too.
        const float score = Dot(direction, offset) / offset.LengthSquared();
        if (score > bestScore && other->IsInteractable()) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.IsPrimary()) Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) clicked.Emit();
}

} // namespace Wexmoral
