/*
 * Tracks which square tiles of a picture the drawn triangles may touch, and turns the marked
 * tiles, or the rest, into a mesh of rectangles. Reset sizes the grid and has to come first; Mark
 * then takes each triangle into pixels and marks a span of columns in each row of tiles it
 * crosses. Marks add up until the next Reset, and err towards too many. Area reads them back
 * through Rects, which joins neighbouring tiles.
 */
#include "engine/render/gl/drawn_tiles.h"

#include <algorithm>
#include <limits>

namespace Wexmoral::Gl {
namespace {

/// How far past its edges a triangle may be taken to reach, in pixels: the rasteriser's rounding, and a sample's
/// offset within its pixel.
constexpr float Slack = 1;

} // namespace

void DrawnTiles::Reset(int pictureWidth, int pictureHeight, bool all) {
    width = pictureWidth;
    height = pictureHeight;
    // Rounded up, so a partly filled last tile counts: a width of 100 gives 7 columns, the last
    // one 4 pixels wide.
    columns = (width + TileSize - 1) / TileSize;
    rows = (height + TileSize - 1) / TileSize;
    marked.assign(static_cast<std::size_t>(columns) * rows, all);
}

void DrawnTiles::Mark(const DrawList& list, std::span<const DrawList::Batch> batches) {
    const Rect& view = list.View();
    // A view without area, or with a size that is not a number, gives no scale to pixels, so every
    // tile is marked.
    if (!(view.width > 0 && view.height > 0)) return Reset(width, height, true);
    const Vec2 scale = Vec2{static_cast<float>(width), static_cast<float>(height)} / view.Size();
    for (const DrawList::Batch& batch : batches) {
        const auto pixel = [&](std::uint32_t index) {
            return (batch.mesh.vertices[index].position - view.Min()) * scale;
        };
        const std::vector<std::uint32_t>& indices = batch.mesh.indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Mark(pixel(indices[i]), pixel(indices[i + 1]), pixel(indices[i + 2]));
        }
    }
}

void DrawnTiles::Mark(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 corners[3] = {a, b, c};
    const float bottom = std::min({a.y, b.y, c.y}) - Slack, top = std::max({a.y, b.y, c.y}) + Slack;
    // Past the picture, or not a number: no row of it.
    if (!(top >= 0 && bottom <= static_cast<float>(height))) return;
    // Clamped before the cast, as converting a float outside int's range is undefined.
    const int firstRow = static_cast<int>(std::max(bottom, 0.0f)) / TileSize;
    // A top equal to a height of 32 would give row 2 of rows 0 and 1, hence the limit.
    const int lastRow = std::min(rows - 1, static_cast<int>(std::min(top, static_cast<float>(height))) / TileSize);
    for (int row = firstRow; row <= lastRow; ++row) {
        // The triangle within the row's band is a polygon whose corners are its own corners inside the band and the
        // points where its edges cross the band's two sides.
        const float low = static_cast<float>(row * TileSize) - Slack;
        const float high = static_cast<float>((row + 1) * TileSize) + Slack;
        // An inverted span, which MarkRow rejects if nothing of the triangle falls in the band.
        float left = std::numeric_limits<float>::infinity(), right = -left;
        for (int i = 0; i < 3; ++i) {
            const Vec2 from = corners[i], to = corners[(i + 1) % 3];
            if (from.y >= low && from.y <= high) left = std::min(left, from.x), right = std::max(right, from.x);
            for (const float side : {low, high}) {
                // Only edges with ends strictly on either side go on, so the division below is
                // never by zero; an end lying on the side was counted as a corner.
                if ((from.y - side) * (to.y - side) >= 0) continue;
                // From (10, 0) to (50, 80), the side at 33 is crossed at x = 10 + 33 / 80 * 40 =
                // 26.5.
                const float x = from.x + (side - from.y) / (to.y - from.y) * (to.x - from.x);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
        MarkRow(row, left - Slack, right + Slack);
    }
}

void DrawnTiles::MarkRow(int row, float left, float right) {
    if (!(right >= 0 && left <= static_cast<float>(width))) return;
    const int first = static_cast<int>(std::max(left, 0.0f)) / TileSize;
    const int last = std::min(columns - 1, static_cast<int>(std::min(right, static_cast<float>(width))) / TileSize);
    for (int column = first; column <= last; ++column) marked[row * columns + column] = true;
}

// With an empty grid, both this and All are true.
bool DrawnTiles::None() const {
    return std::ranges::none_of(marked, std::identity{});
}

bool DrawnTiles::All() const {
    return std::ranges::all_of(marked, std::identity{});
}

std::vector<PixelRect> DrawnTiles::Rects(bool drawn) const {
    std::vector<PixelRect> rects;
    // Indices rather than pointers, since `rects` may reallocate as it grows.
    std::vector<std::size_t> open; ///< of the row below, that the same run in this row makes taller
    std::vector<std::size_t> continued;
    for (int row = 0; row < rows; ++row) {
        const int bottom = row * TileSize, top = std::min(bottom + TileSize, height);
        continued.clear();
        for (int column = 0; column < columns;) {
            if (IsMarked(column, row) != drawn) {
                ++column;
                continue;
            }
            const int left = column * TileSize;
            while (column < columns && IsMarked(column, row) == drawn) ++column;
            const int right = std::min(column * TileSize, width);
            const auto below = std::ranges::find_if(
                open, [&](std::size_t i) { return rects[i].x == left && rects[i].width == right - left; });
            if (below != open.end()) {
                // Measured to this row's clipped top: in a picture 40 high, a run repeated in
                // three rows grows from 16 to 32 to 40.
                rects[*below].height = top - rects[*below].y;
                continued.push_back(*below);
            } else {
                continued.push_back(rects.size());
                rects.push_back({left, bottom, right - left, top - bottom});
            }
        }
        // Runs that this row did not repeat drop out here, so the same run after a gap starts a
        // new rectangle.
        std::swap(open, continued);
    }
    return rects;
}

Mesh DrawnTiles::Area(bool drawn) const {
    Mesh area;
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    for (const PixelRect& rect : Rects(drawn)) {
        const Vec2 from{static_cast<float>(rect.x), static_cast<float>(rect.y)};
        const Vec2 to = from + Vec2{static_cast<float>(rect.width), static_cast<float>(rect.height)};
        area.AddRect(Rect::FromCorners(from / size, to / size), Color::White);
    }
    return area;
}

} // namespace Wexmoral::Gl
