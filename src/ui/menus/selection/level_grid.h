#pragma once

#include <optional>

#include "engine/math/scalar.h"

namespace Wexmoral::UI {

/// Cells in rows from the top, with a short last row centred. The first `usable` of them can take the focus.
struct LevelGrid {
    int count = 0;
    int columns = 1;
    int usable = 0;

    int Rows() const { return (count + columns - 1) / columns; }
    int RowOf(int index) const { return index / columns; }
    /// In cells, from the middle of its row.
    float OffsetFromCenter(int index) const;

    /// `step` is -1 for the left and 1 for the right.
    std::optional<int> HorizontalNeighbor(int index, int step) const;
    /// The nearest usable cell in the row above (-1) or below (1); of two as near, the left one.
    std::optional<int> VerticalNeighbor(int index, int step) const;
};

} // namespace Wexmoral::UI
