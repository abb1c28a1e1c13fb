/*
 * Paints on a canvas of 32 by 32 pixels and compares the result with plain geometry. PaintedArea
 * adds up alpha, so a pixel half covered counts as half, and the sum can be held against a shape's
 * exact area. Tests that draw several shapes clear the canvas between them.
 */
#include "engine/render/painter.h"

#include <gtest/gtest.h>

namespace Wexmoral {
namespace {

class Painting : public ::testing::Test {
protected:
    float PaintedArea() const {
        float area = 0;
        for (int y = 0; y < texture.Height(); ++y) {
            for (const Pixel pixel : texture.Row(y)) area += pixel.ToColor().a;
        }
        return area;
    }

    Texture texture{"Canvas", 32, 32};
    Painter painter{texture};
};

TEST_F(Painting, ShapesCoverTheirAreaAndAreClipped) {
    // At scale 2 the radius of 5 becomes 10 pixels, hence Pi * 100.
    Painter(texture, 2, {16, 16}).Disk({}, 5, Color::White);
    EXPECT_NEAR(PaintedArea(), Pi * 100, 1);
    painter.Clear();
    // Centred on the canvas's corner, only a quarter of the ellipse lies inside.
    painter.Ellipse({32, 32}, {12, 6}, Color::White);
    painter.Disk({-50, 90}, 4, Color::White);
    EXPECT_NEAR(PaintedArea(), Pi * 12 * 6 / 4, 1);
    painter.Clear();
    // The cut at x = 0 leaves a triangle 30 wide and 20 * 30 / 40 = 15 high.
    painter.Polygon({{-10, 0}, {30, 0}, {-10, 20}}, Color::White);
    EXPECT_NEAR(PaintedArea(), 30 * 15 / 2.0f, 1);
    painter.Clear();
    painter.BezierPolygon({{0, 0}, {0, 20}, {20, 20}, {20, 0}, {15, 0}, {5, 0}, {0, 0}}, Color::White);
    EXPECT_NEAR(PaintedArea(), 240, 5);
}

TEST_F(Painting, ASoftDiskFadesOverItsEdgeUpToItsRadius) {
    painter.SoftDisk({16, 16}, 15.5f, 2, Color::White);
    const auto alphaAt = [&](int y) { return texture.At(16, y).ToColor().a; };
    EXPECT_EQ(alphaAt(28), 1) << "centre 12.5 out";
    // The column's centre is 0.5 off the disk's, so the distance is sqrt(0.5² + 13.5²) = 13.51.
    EXPECT_NEAR(alphaAt(29), (15.5f - 13.51f) / 2, 0.01f);
    EXPECT_NEAR(alphaAt(30), (15.5f - 14.51f) / 2, 0.01f);
    EXPECT_EQ(alphaAt(31), 0);
    EXPECT_NEAR(PaintedArea(), Pi * Square(14.5f), 4) << "as much as a hard disk out to the middle of the edge";
}

TEST_F(Painting, BrushesBlendEraseAndReplace) {
    painter.Box({0.5f, 0, 8, 8}, Color::White);
    EXPECT_EQ(texture.At(0, 0), (Pixel{255, 255, 255, 128}));
    painter.Box({1, 0, 1, 1}, Color{1, 0, 0, 0.5f});
    EXPECT_EQ(texture.At(1, 0), (Pixel{255, 128, 128, 255}));
    painter.Box({2, 0, 0.75f, 1}, Brush::Eraser());
    EXPECT_EQ(texture.At(2, 0), (Pixel{255, 255, 255, 64}));
    // A hard brush takes a pixel by its centre: 3.5 lies within 3.25 to 4.25, 4.5 does not.
    painter.Box({3.25f, 0, 1, 1}, Brush::Hard(Color::Clear));
    EXPECT_EQ(texture.At(3, 0), Pixel{});
    EXPECT_EQ(texture.At(4, 0).a, 255);
}

} // namespace
} // namespace Wexmoral
