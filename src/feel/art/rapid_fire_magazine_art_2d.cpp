/*
 * Paints a magazine icon in three layers: white shell, white floorplate, then grey ribs on top.
 * Its outlines are given in a 64 x 64 square and scaled to the texture, and a final mirroring
 * makes both halves match exactly.
 */
#include "feel/art/rapid_fire_magazine_art_2d.h"

#include "engine/math/polygon.h"
#include "engine/render/painter.h"

namespace Wexmoral::UI::RapidFireMagazineArt2D {
namespace {

constexpr float LogicalSize = 64;
constexpr Color RibColor = Color::FromBytes(64, 64, 64);

constexpr Vec2 Shell[] = {{21, 51}, {43, 51}, {43, 48}, {42, 48}, {42, 12},
                          {40, 10}, {24, 10}, {22, 12}, {22, 48}, {21, 48}};
constexpr Vec2 Floorplate[] = {{22, 7}, {42, 7}, {44, 9}, {44, 12}, {20, 12}, {20, 9}};
constexpr Vec2 Ribs[][4] = {
    {{28, 20}, {36, 20}, {36, 22}, {28, 22}},
    {{28, 16}, {36, 16}, {36, 18}, {28, 18}},
    {{28, 12}, {36, 12}, {36, 14}, {28, 14}},
};

void Fill(Texture& texture, std::span<const Vec2> outline, Color color) {
    Path stretched;
    // Each axis scales by itself, so a texture that isn't square stretches the icon: at 128 x 64,
    // (21, 51) becomes (42, 51).
    for (const Vec2 point : outline) stretched.push_back(point * texture.Size() / LogicalSize);
    Painter(texture).Polygon(stretched, Brush::Hard(color));
}

/// A pixel centre that lies exactly on an edge would otherwise count on one side only.
void MirrorLeftHalf(Texture& texture) {
    for (int y = 0; y < texture.Height(); ++y) {
        const std::span<Pixel> row = texture.EditRow(y);
        // Column 0 goes to the last column and so on inwards; an odd width leaves the middle
        // column alone.
        std::copy_n(row.begin(), row.size() / 2, row.rbegin());
    }
}

} // namespace

void Draw(Texture& texture) {
    Painter(texture).Clear();
    Fill(texture, Shell, Color::White);
    Fill(texture, Floorplate, Color::White);
    for (const auto& rib : Ribs) Fill(texture, rib, RibColor);
    MirrorLeftHalf(texture);
}

} // namespace Wexmoral::UI::RapidFireMagazineArt2D
