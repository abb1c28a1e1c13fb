#pragma once

#include <string>

#include "engine/math/vec2.h"

/// The arithmetic of the update notes, apart from their objects.
namespace Wexmoral::UI::AnnouncementRules {

constexpr Vec2 DesktopPanelSize{920, 540};

/// Pages are numbered from 1.
struct NotesPage {
    int page = 1;
    int pageCount = 1;

    bool HasPrevious() const { return page > 1; }
    bool HasNext() const { return page < pageCount; }
    /// "2 / 5"
    std::string Counter() const;
};

/// Turns `direction` pages from `current`, staying within a text of `pageCount` pages (at least one).
NotesPage TurnPage(int current, int direction, int pageCount);

/// The desktop panel on a safe area of that size: as large as it is drawn, less a margin on small screens.
Vec2 DesktopPanelSizeFor(Vec2 safeAreaSize);

/// The desktop panel is refitted when the size it fits moved by more than half a unit.
constexpr bool HasMoved(Vec2 size, Vec2 lastSize) {
    return (size - lastSize).LengthSquared() > 0.25f;
}
/// The phone screen, like the menu's other phone layouts, when it moved by half a unit or more.
constexpr bool HasMovedOnPhone(Vec2 size, Vec2 lastSize) {
    return (size - lastSize).LengthSquared() >= 0.25f;
}

/// The status line: whether the player has read this announcement, and when it was made.
std::string StatusLine(std::string_view statusText, std::string_view date);

} // namespace Wexmoral::UI::AnnouncementRules
