#include "core/startup/startup_error_box.h"

#include "engine/platform/screen.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr float MaxBoxWidth = 620;
constexpr float BoxHeight = 210;
constexpr float Margin = 24;
constexpr Color TitleColor{0.5f, 0.94f, 1, 1};

float FontSize(float linesPerScreen, float smallest, float largest) {
    return static_cast<float>(RoundToInt(Clamp(Screen::Size().y / linesPerScreen, smallest, largest)));
}

} // namespace

const StartupErrorBox::Styles& StartupErrorBox::EnsureGuiStyles() {
    if (!styles) {
        styles = Styles{{FontSize(32, 22, 34), true, TitleColor}, {FontSize(42, 18, 26)}, {FontSize(56, 15, 21), true}};
    }
    return *styles;
}

void StartupErrorBox::DrawFormalStartupError(const Styles& look) {
    const Rect box =
        Rect::FromCenter(Screen::Size() / 2, {std::min(Screen::Size().x - 2 * Margin, MaxBoxWidth), BoxHeight});
    const float textWidth = box.width - 2 * Margin;
    Box(box);
    Text({box.x + Margin, box.y + 22, textWidth, 40}, "Quenbrisk", look.titleStyle);
    Text({box.x + Margin, box.y + 72, textWidth, 48}, "The game could not start. Please try again.", look.bodyStyle);
    if (PushButton({box.Center().x - 70, box.y + 145, 140, 40}, "Retry", look.buttonStyle)) retryPressed.Emit();
}

} // namespace Wexmoral::HotUpdate
