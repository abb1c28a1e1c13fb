#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace Wexmoral::Gl {

/// The tiles of a picture that draws have reached, so that resolving it can leave out the rest, which the software
/// rasteriser would otherwise read sample by sample. A tile is marked where any triangle may reach it.
class DrawnTiles {
public:
    /// In pixels: small enough to follow the arena's frame and a slanted shot. Tiles of 32 and 64 cost the fight's
    /// resolve more.
    static constexpr int TileSize = 16;

    /// None of a picture of this size, or all of it.
    void Reset(int width, int height, bool all = false);
    /// The triangles of the batches, drawn in the list's view over the whole picture.
    void Mark(const DrawList& list, std::span<const DrawList::Batch> batches);
    /// A triangle, in pixels from the picture's lower left corner.
    void Mark(Vec2 a, Vec2 b, Vec2 c);

    bool None() const;
    bool All() const;
    bool IsMarked(int column, int row) const { return marked[row * columns + column]; }

    /// Rectangles over the marked tiles, or over the rest, in the picture's own units (0 to 1 across it).
    Mesh Area(bool drawn) const;

private:
    /// The same in pixels: as few as the runs along the rows that repeat from row to row give.
    std::vector<PixelRect> Rects(bool drawn) const;
    void MarkRow(int row, float left, float right);

    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<bool> marked; ///< by row, from the bottom
};

} // namespace Wexmoral::Gl
