#include "core/startup/startup_error_box.h"

#include "engine/platform/screen.h"
#include "engine/ui/ui_events.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr float MaxBoxWidth = 620;
constexpr float BoxHeight = 210;
constexpr float Margin = 24;
constexpr float SmallestFontSize = 9;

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
    if (message.detail.empty()) {
        Text({box.x + Margin, box.y + 72, textWidth, 48}, message.body, look.bodyStyle);
    } else {
        // The body shrinks to leave the detail a line of its own above the button, however long the path in it.
        GuiStyle bodyStyle = look.bodyStyle, detailStyle = look.detailStyle;
        bodyStyle.smallestFontSize = SmallestFontSize;
        detailStyle.smallestFontSize = SmallestFontSize;
        Text({box.x + Margin, box.y + 72, textWidth, 34}, message.body, bodyStyle);
        Text({box.x + Margin, box.y + 112, textWidth, 28}, message.detail, detailStyle);
    }
    const bool clicked = PushButton({box.Center().x - 70, box.y + 145, 140, 40}, "Retry", look.buttonStyle);
    // The box offers nothing else, so a keyboard's or a pad's submit means Retry too.
    if (clicked || UiEvents::SubmitPressed()) retryPressed.Emit();
}

} // namespace Wexmoral::HotUpdate
