/*
 * Sizes the start-up text by the screen's height at the time of the call.
 */
#include "core/startup/startup_gui_styles.h"

#include "engine/platform/screen.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr Color TitleColor{0.5f, 0.94f, 1, 1};
constexpr Color DetailColor{0.72f, 0.8f, 0.9f, 1};
constexpr Vec2 UpperLeft{0, 0};

// For 32 lines between 22 and 34, a height of 800 gives 25, while 600 gives 18.75, which is raised
// to 22.
float FontSize(float linesPerScreen, float smallest, float largest) {
    return static_cast<float>(RoundToInt(Clamp(Screen::Size().y / linesPerScreen, smallest, largest)));
}

} // namespace

StartupGuiStyles StartupGuiStyles::ForScreen() {
    return {.titleStyle = {FontSize(32, 22, 34), true, TitleColor},
            .bodyStyle = {FontSize(42, 18, 26)},
            .detailStyle = {FontSize(58, 14, 20), false, DetailColor, UpperLeft},
            .buttonStyle = {FontSize(56, 15, 21), true}};
}

} // namespace Wexmoral::HotUpdate
