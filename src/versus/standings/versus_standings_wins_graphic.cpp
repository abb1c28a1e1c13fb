/*
 * Lays out one mark per round in lines of up to ten, from the top left, and fills the first ones
 * for the wins. Marks share the rectangle evenly, whatever its size.
 */
#include "versus/standings/versus_standings_wins_graphic.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int MarksPerLine = 10;
constexpr float LineGap = 3;
constexpr float WidestGap = 5;
constexpr float GapShare = 0.2f;
constexpr float FilledWhiteness = 0.22f;
constexpr Color EmptyColor{0.2f, 0.23f, 0.29f, 0.65f};

} // namespace

void VersusStandingsWinsGraphic2D::Configure(int markCount, Color identity) {
    capacity = Clamp(markCount, 1, MaxCapacity);
    color = identity;
    // Clamps the wins again: with 5 filled, a new capacity of 3 leaves 3.
    SetWins(filledCount);
}

void VersusStandingsWinsGraphic2D::BuildMesh(Mesh& mesh) const {
    const Rect& area = Layout().LocalRect();
    const int columns = std::min(capacity, MarksPerLine);
    // Rounds up: 12 marks make 10 columns and (12 + 9) / 10 = 2 lines.
    const int lines = (capacity + columns - 1) / columns;
    const float gap = std::min(GapShare * area.width / columns, WidestGap);
    const float width = (area.width - gap * (columns - 1)) / columns;
    const float height = (area.height - LineGap * (lines - 1)) / lines;
    if (width <= 0 || height <= 0) return;

    for (int i = 0; i < capacity; ++i) {
        const int line = i / columns;
        mesh.AddRect(
            {area.x + (width + gap) * (i % columns), area.Top() - height - (height + LineGap) * line, width, height},
            i < filledCount ? Lerp(color, Color::White, FilledWhiteness) : EmptyColor);
    }
}

} // namespace Wexmoral::TwoD
