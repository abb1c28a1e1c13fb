#pragma once

#include "ui/menus/selection/selection_frame.h"

namespace Wexmoral::UI {

/// One page of the selection overlay. It keeps its state, and builds its objects from nothing whenever it is shown or
/// the language or the screen changes.
class SelectionPage : public Referable {
public:
    virtual ~SelectionPage() = default;

    /// Builds the page, plays its entrance and gives it the focus.
    virtual void Rebuild();
    /// Gives the keyboard's and gamepad's focus to the control that the page starts on.
    void FocusInitialControl() const;

    /// Whether another screen lies over the page and has its input.
    virtual bool IsCovered() const { return false; }
    /// Stops everything that the page has running, as it goes out of view.
    virtual void Leave() {}

protected:
    explicit SelectionPage(SelectionFrame& owner) : frame(owner) {}

    /// `Rebuild` without the entrance and the focus.
    void ReplaceContent();

    const Ref<SelectionFrame> frame;

private:
    /// Fills the frame's empty content area. The chrome starts out standard.
    virtual void Build() = 0;
    virtual void PlayIntro() = 0;
    /// Without one that can be used, the focus goes to the first button that can.
    virtual Button* PreferredFocus() const { return nullptr; }
};

} // namespace Wexmoral::UI
