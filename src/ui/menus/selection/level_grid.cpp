/*
 * Finds cell positions and arrow-key neighbours by arithmetic on indices alone.
 */
#include "ui/menus/selection/level_grid.h"

namespace Wexmoral::UI {

float LevelGrid::OffsetFromCenter(int index) const {
    // With 7 cells in 3 columns, the last row holds one cell: index 6 gets offset 0, while index 3
    // gets -1.
    const int rowLength = std::min(columns, count - columns * RowOf(index));
    return index % columns - (rowLength - 1) / 2.0f;
}

std::optional<int> LevelGrid::HorizontalNeighbor(int index, int step) const {
    for (int other = index + step; other >= 0 && other < count && RowOf(other) == RowOf(index); other += step) {
        if (other < usable) return other;
    }
    return std::nullopt;
}

std::optional<int> LevelGrid::VerticalNeighbor(int index, int step) const {
    const auto distance = [&](int other) { return std::abs(OffsetFromCenter(other) - OffsetFromCenter(index)); };
    std::optional<int> nearest;
    // A row without usable cells is passed over, and the search stops at the first row that yields
    // one.
    for (int row = RowOf(index) + step; !nearest && row >= 0 && row < Rows(); row += step) {
        for (int other = row * columns; other < std::min(usable, (row + 1) * columns); ++other) {
            if (!nearest || distance(other) < distance(*nearest)) nearest = other;
        }
    }
    return nearest;
}

} // namespace Wexmoral::UI
