#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {

/// A card with a rule along its top, in the middle of an overlay that dims the screen and stops pointers. It sits on
/// the overlay's object, which fills the canvas and is inactive while the card is closed.
class ModalCard : public Component {
public:
    struct Motion {
        Vec2 offset;
        float duration;
        float scale;
    };

    /// Where a button lies from the card's top centre.
    struct ButtonLayout {
        Vec2 size;
        Vec2 position;
        float fontSize;
    };

protected:
    /// Builds the overlay, the card and the rule, closed.
    void BuildCard(std::string name);
    Button& AddButton(std::string name, std::function<void()> action, UI::ButtonTheme theme = {});
    /// The card and its rule.
    void Resize(Vec2 size);
    static void Place(Button& button, const ButtonLayout& layout);

    void Open(const Motion& motion, float ruleDuration, Tween::Callback onOpen = {});
    void Close(const Motion& motion);
    void CloseImmediately();

    Ref<CanvasGroup> group;
    Ref<UiRect> panel;
    Ref<Image> accent;

private:
    void ResetContentMotion();
};

/// Anchors a text on one point of its parent, at rest, with a font that may shrink to fit.
void PlaceText(Label& text, const UI::Placement& placement, float fontSize);

} // namespace Wexmoral::TwoD
