#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/pictures.h"
#include "ui_test.h"

namespace Wexmoral {
namespace {

using UiDrawing = UiTest;

constexpr Pixel Black{0, 0, 0, 255}, White{255, 255, 255, 255}, Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

/// 12 x 12 and white, in a red border of 4.
SpritePtr FramedSprite() {
    const auto texture = std::make_shared<Texture>("Framed", 12, 12, Red);
    texture->filter = TextureFilter::Point;
    for (int y = 4; y < 8; ++y) std::ranges::fill(texture->EditRow(y).subspan(4, 4), White);
    const auto sprite = Sprite::Create("Framed", texture, 100);
    sprite->border = Insets::All(4);
    return sprite;
}

TEST_F(UiDrawing, ImagesAreSlicedFittedAndShadowed) {
    Box("Sliced", {0, 0, 120, 120}).Add<Image>(Color::White, FramedSprite()).sliced = true;
    Box("Fitted", {200, 0, 200, 60}).Add<Image>(Color::White, FramedSprite()).preserveAspect = true;
    UiRect& shadowed = Box("Shadowed", {500, 100, 50, 50});
    shadowed.Add<Image>();
    UiShadow& shadow = shadowed.Add<UiShadow>();
    shadow.color = Blue.ToColor();
    shadow.offset = {10, -10};

    const TexturePtr frame = DrawPicture();
    EXPECT_EQ(frame->At(2, 60), Red);
    EXPECT_EQ(frame->At(6, 60), White);
    EXPECT_EQ(frame->At(255, 30), Red);
    EXPECT_EQ(frame->At(265, 30), Black);
    EXPECT_EQ(frame->At(545, 105), White);
    EXPECT_EQ(frame->At(555, 95), Blue);
    EXPECT_EQ(frame->At(495, 155), Black);
}

TEST_F(UiDrawing, AnOutlineThinnerThanAPixelStillDrawsOneRoundItsGraphic) {
    // Five sixths of a pixel a unit, as in a window of 1600 x 900: a unit's outline would fall between the pixels'
    // centres along some edges. Each box lies a sixth of a pixel further up and along than the one before.
    canvas->SetScaler(CanvasScaler{.reference = Vec2{800, 600} * 1.2f});
    constexpr int Boxes = 6;
    for (int box = 0; box < Boxes; ++box) {
        UiRect& rect = Box(fmt::format("Box{}", box), {40 + 24.2f * box, 40 + 0.2f * box, 20, 20});
        rect.Add<Image>();
        UiOutline& outline = rect.Add<UiOutline>();
        outline.color = Red.ToColor();
        outline.offset = {1, -1};
    }

    const TexturePtr frame = DrawPicture();
    for (int box = 0; box < Boxes; ++box) {
        const Vec2 middle = World::Find(fmt::format("Box{}", box))->Get<UiRect>()->ScreenRect().Center();
        for (const auto& [outX, outY] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            SCOPED_TRACE(testing::Message() << "box " << box << ", outwards " << outX << ", " << outY);
            int x = FloorToInt(middle.x), y = FloorToInt(middle.y);
            for (int step = 0; step < 20 && frame->At(x, y) == White; ++step) x += outX, y += outY;
            EXPECT_EQ(frame->At(x, y), Red);
            EXPECT_EQ(frame->At(x + outX, y + outY), Black);
        }
    }
}

TEST_F(UiDrawing, GroupsFadeAndMasksClipAlikeOverAndUnderTheCamera) {
    SceneObject::Create("Camera").Add<Camera>().Object().SetPosition({7, -3});
    UiRect& panel = Box("Panel", {100, 100, 100, 100});
    panel.Add<RectMask>();
    panel.Add<CanvasGroup>().alpha = 0.5f;
    UiRect& wide = Box("Wide", {50, 0, 200, 100}, &panel);
    wide.Add<Image>();
    wide.Add<CanvasGroup>().alpha = 0.5f;

    for (const bool cameraSpace : {false, true}) {
        canvas->cameraSpace = cameraSpace;
        const TexturePtr frame = DrawPicture();
        EXPECT_EQ(frame->At(148, 150), Black);
        EXPECT_NEAR(frame->At(152, 150).r, 64, 2);
        EXPECT_NEAR(frame->At(198, 150).r, 64, 2);
        EXPECT_EQ(frame->At(202, 150), Black);
    }
}

/// How much of each pixel a white shape covers, in the area given in pixels.
struct Coverage {
    int full = 0, partial = 0;
};

Coverage CoverageIn(const Texture& frame, PixelRect area) {
    Coverage coverage;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint8_t red = frame.At(x, y).r;
            coverage.full += red == 255;
            coverage.partial += red != 0 && red != 255;
        }
    }
    return coverage;
}

TEST_F(UiDrawing, TurnedQuadsFadeOverAPixelWhileUprightOnesStaySharp) {
    // Multisampling would smooth the edges under the camera by itself.
    Renderer::Get().antiAliasingSamples = 1;
    SceneObject::Create("Camera").Add<Camera>();
    constexpr float Degrees = 30, Length = 300, Thickness = 6;
    UiRect& line = Box("Line", {});
    line.Add<Image>();
    line.Object().SetLocalRotation(Degrees);
    UiRect& upright = Box("Upright", {});
    upright.Add<Image>();
    UiRect& quarterTurned = Box("QuarterTurned", {});
    quarterTurned.Add<Image>();
    quarterTurned.Object().SetLocalRotation(90);

    struct Case {
        bool cameraSpace;
        float pixelsPerUnit;
    };
    for (const auto [cameraSpace, pixelsPerUnit] : {Case{false, 1}, {true, 1}, {false, 2.5f}, {true, 2.5f}}) {
        SCOPED_TRACE(testing::Message() << "camera space " << cameraSpace << ", " << pixelsPerUnit << " px a unit");
        canvas->cameraSpace = cameraSpace;
        canvas->SetScaler(CanvasScaler{.reference = Vec2{800, 600} / pixelsPerUnit});
        // Given in pixels; each lies on whole pixels until it is turned.
        const auto place = [&](UiRect& rect, Vec2 corner, Vec2 size) {
            rect.Place({}, corner / pixelsPerUnit, size / pixelsPerUnit);
        };
        place(line, {100, 200}, {Length, Thickness});
        place(upright, {500, 60}, {100, 40});
        place(quarterTurned, {600, 300}, {100, 40});
        const TexturePtr frame = DrawPicture();

        // A column across the line's middle crosses it over Thickness / cos 30° = 6.93 pixels, with one edge's fade
        // over 1 / cos 30° = 1.15 pixels at each end.
        const Vec2 middle = line.Object().LocalToWorld().Point(line.LocalRect().Center());
        const int x = FloorToInt(middle.x), y = FloorToInt(middle.y);
        float covered = 0;
        int partial = 0, first = y, last = y;
        for (int row = y - 10; row <= y + 10; ++row) {
            const std::uint8_t red = frame->At(x, row).r;
            covered += red / 255.0f;
            partial += red > 12 && red < 243;
            if (red == 0) continue;
            first = std::min(first, row);
            last = std::max(last, row);
        }
        EXPECT_NEAR(covered, Thickness / std::cos(Degrees * DegToRad), 0.15f);
        EXPECT_GE(partial, 2);
        EXPECT_LE(partial, 4);
        EXPECT_LE(last - first + 1, 10);
        EXPECT_EQ(frame->At(x, y).r, 255);

        // Upright, and turned a quarter, the quads keep their hard edges and every pixel they had.
        const Coverage uprightCoverage = CoverageIn(*frame, {495, 55, 110, 50});
        EXPECT_EQ(uprightCoverage.full, 100 * 40);
        EXPECT_EQ(uprightCoverage.partial, 0);
        const Coverage turnedCoverage = CoverageIn(*frame, {555, 295, 50, 110});
        EXPECT_EQ(turnedCoverage.full, 100 * 40);
        EXPECT_EQ(turnedCoverage.partial, 0);
    }
}

} // namespace
} // namespace Wexmoral
