#include "core/startup/startup_error_box.h"

#include "engine/platform/screen.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr float MaxBoxWidth = 620;
constexpr float BoxHeight = 210;
constexpr float Margin = 24;

} // namespace

void StartupErrorBox::OnGui() {
    if (!styles) styles = StartupGuiStyles::ForScreen();
    DrawFormalStartupError(*styles);
}

void StartupErrorBox::DrawFormalStartupError(const StartupGuiStyles& look) {
    const Rect box =
        Rect::FromCenter(Screen::Size() / 2, {std::min(Screen::Size().x - 2 * Margin, MaxBoxWidth), BoxHeight});
    const float textWidth = box.width - 2 * Margin;
    Box(box);
    Text({box.x + Margin, box.y + 22, textWidth, 40}, "Quenbrisk", look.titleStyle);
    Text({box.x + Margin, box.y + 72, textWidth, 48}, "The game could not start. Please try again.", look.bodyStyle);
    const bool clicked = PushButton({box.Center().x - 70, box.y + 145, 140, 40}, "Retry", look.buttonStyle);
    // The box offers nothing else, so a keyboard's or a pad's submit means Retry too.
    if (clicked || UiEvents::SubmitPressed()) retryPressed.Emit();
}

} // namespace Wexmoral::HotUpdate
