/*
 * Draws the start-up box from `state`, which its owner overwrites. The styles are made at the
 * first draw and reused. A failed state makes the box taller, swaps the version line for the
 * reason and adds a Retry button.
 */
#include "core/startup/hot_update_panel.h"

#include <fmt/format.h>

#include "core/hotupdate/hot_update_manifest.h"
#include "engine/platform/screen.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr float MaxWidth = 680;
constexpr float ScreenMargin = 24;
constexpr float FailedHeight = 300, RunningHeight = 230;
constexpr float Inset = 28;
constexpr float SmallestTitleSize = 16;
constexpr Color PanelColor{0.025f, 0.04f, 0.075f, 0.96f};
constexpr Color ProgressColor{0.1f, 0.86f, 1, 1};
constexpr Color ProgressBackgroundColor{0.12f, 0.18f, 0.28f, 1};

} // namespace

void HotUpdatePanel::OnGui() {
    if (!styles) {
        styles = StartupGuiStyles::ForScreen();
        // On a phone's narrow box the title keeps to one line.
        styles->titleStyle.smallestFontSize = SmallestTitleSize;
    }
    DrawHotUpdatePanel(*styles);
}

void HotUpdatePanel::DrawHotUpdatePanel(const StartupGuiStyles& look) {
    const Vec2 screen = Screen::Size();
    // A 390-wide screen gives a 342-wide box with 286 inside the insets; from 728 on the box stays
    // at 680.
    const float w = std::min(screen.x - 2 * ScreenMargin, MaxWidth);
    const float h = state.failed ? FailedHeight : RunningHeight;
    const float x = (screen.x - w) / 2, y = (screen.y - h) / 2;
    const float inner = w - 2 * Inset;

    Box({x, y, w, h}, PanelColor);
    Text({x + Inset, y + 24, inner, 42}, "WEXMORAL - INTERNAL TEST", look.titleStyle);
    Text({x + Inset, y + 76, inner, 34}, state.status, look.bodyStyle);
    Fill({x + Inset, y + 124, inner, 12}, ProgressBackgroundColor);
    // A progress above 1 would otherwise draw the bar past its background.
    Fill({x + Inset, y + 124, inner * Clamp01(state.progress), 12}, ProgressColor);
    const std::string detail =
        state.failed ? state.detail
                     : fmt::format("Shell {} - {}%", ShellVersion, RoundToInt(Clamp01(state.progress) * 100));
    {
        // The detail can be long; what does not fit is cut off rather than drawn over the button.
        const Area clip(*this, {x + Inset, y + 150, inner, state.failed ? 74.0f : 38.0f});
        // Positions inside the clip area count from its own corner, hence 0, 0.
        Text({0, 0, inner, state.failed ? 74.0f : 38.0f}, detail, look.detailStyle);
    }
    // The button starts 242 below the top of the failed box, 18 under the end of the detail, and
    // its right edge meets the inset.
    if (state.failed && PushButton({x + w - 168, y + h - 58, 140, 34}, "Retry", look.buttonStyle)) retryPressed.Emit();
}

} // namespace Wexmoral::HotUpdate
