#include "engine/render/camera.h"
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

} // namespace
} // namespace Wexmoral
