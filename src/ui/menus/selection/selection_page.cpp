/*
 * Rebuilds a page from nothing in a fixed order: the old content goes, the chrome is reset, and
 * only then does the page build, animate and take the focus.
 */
#include "ui/menus/selection/selection_page.h"

#include "engine/ui/ui_events.h"
#include "ui/foundation/runtime_ui_platform.h"

namespace Wexmoral::UI {

void SelectionPage::Rebuild() {
    ReplaceContent();
    PlayIntro();
    FocusInitialControl();
}

void SelectionPage::ReplaceContent() {
    // Stops the tweens before the objects they move are destroyed.
    frame->CancelContentMotion();
    frame->ClearContent();
    frame->ApplyStandardChrome();
    Build();
}

void SelectionPage::FocusInitialControl() const {
    if (IsCovered() || frame->IsInputBlocked() || RuntimeUiPlatform::UsesTouchUi()) return;
    // Cleared first, so that nothing stays selected when the page has no usable button.
    UiEvents::Select(nullptr);
    if (const Button* preferred = PreferredFocus(); preferred && preferred->IsInteractable())
        return preferred->Select();
    const std::vector<Button*> buttons = frame->content->Object().GetAllInChildren<Button>();
    if (const auto first = std::ranges::find_if(buttons, &Button::IsInteractable); first != buttons.end())
        (*first)->Select();
}

} // namespace Wexmoral::UI
