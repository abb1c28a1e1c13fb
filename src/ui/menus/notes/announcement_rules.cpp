/*
 * Does the plain calculations behind the update notes: turning pages, sizing the desktop panel and
 * writing the counter and status texts. Results depend on the arguments and constants alone.
 */
#include "ui/menus/notes/announcement_rules.h"

#include <algorithm>

#include <fmt/format.h>

namespace Wexmoral::UI::AnnouncementRules {
namespace {

constexpr float WideScreen = 900, TallScreen = 700;
constexpr float WideMargin = 72, NarrowMargin = 28;
constexpr float TallMargin = 64, ShortMargin = 24;

} // namespace

std::string NotesPage::Counter() const {
    return fmt::format("{} / {}", page, pageCount);
}

NotesPage TurnPage(int current, int direction, int pageCount) {
    const int pages = std::max(pageCount, 1);
    // Page 5 of 5 turned by +1 stays at 5; a count of 0 gives page 1 of 1.
    return {std::clamp(current + direction, 1, pages), pages};
}

// The floor of 1 keeps a tiny area from giving a negative size. An area of 800 by 600 has margins
// of 28 and 24, so the panel is 772 by 540.
Vec2 DesktopPanelSizeFor(Vec2 safeAreaSize) {
    const float horizontal = safeAreaSize.x >= WideScreen ? WideMargin : NarrowMargin;
    const float vertical = safeAreaSize.y >= TallScreen ? TallMargin : ShortMargin;
    return {std::min(DesktopPanelSize.x, std::max(1.0f, safeAreaSize.x - horizontal)),
            std::min(DesktopPanelSize.y, std::max(1.0f, safeAreaSize.y - vertical))};
}

std::string StatusLine(std::string_view statusText, std::string_view date) {
    return fmt::format("{}  |  {}", statusText, date);
}

} // namespace Wexmoral::UI::AnnouncementRules
