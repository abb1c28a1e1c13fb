/*
 * Checks how rectangles follow from anchors, offsets, parents and the canvas scaler, and when a
 * label counts as visible. Rectangles are given as left, bottom, width and height, with y growing
 * upwards. Several tests read a rectangle straight after a setter without running a frame, so
 * layout has to be up to date on demand. Only changes to the screen's size and tweens are given
 * frames to take effect.
 */
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "ui_test.h"

namespace Wexmoral {
namespace {

using UiLayout = UiTest;

TEST_F(UiLayout, OffsetsPositionAndSizeAreViewsOfOneRectEvenWhileInactive) {
    UiRect& parent = Box("Parent", {100, 100, 400, 200});
    parent.Object().SetActive(false);
    UiRect& child = parent.CreateChild("Child").SetPivot({0, 1}).SetAnchors({0.5f, 0}, {1, 1});
    child.SetOffsets({10, 20}, {-30, -40});
    // The anchors span x 300 to 500 and y 100 to 300. The offsets move those edges to 310, 470,
    // 120 and 260, which gives a size of 160 x 140.
    EXPECT_EQ(child.ScreenRect(), (Rect{310, 120, 160, 140}));
    // Measured from the pivot, the child's upper-left corner at (310, 260), to the anchors'
    // upper-left corner at (300, 300).
    EXPECT_EQ(child.AnchoredPosition(), (Vec2{10, -40}));
    EXPECT_EQ(child.SizeDelta(), (Vec2{-40, -60}));

    int resizes = 0;
    child.resized.Connect(child, [&] { ++resizes; });
    parent.SetSizeDelta({600, 200}).SetAnchoredPosition({});
    EXPECT_EQ(child.ScreenRect(), (Rect{310, 20, 260, 140}));
    // Only the parent's new width resizes the child, from 160 to 260; moving the parent adds no
    // signal.
    EXPECT_EQ(resizes, 1);

    child.Object().SetParent(&canvas->Object());
    EXPECT_EQ(child.ScreenRect(), (Rect{410, 20, 360, 540}));
}

TEST_F(UiLayout, TheScalerBlendsWidthAndHeightGeometrically) {
    // The screen is 4 times the reference's width and 1 time its height. Halfway between them is
    // sqrt(4 * 1) = 2, not the average of 2.5.
    for (const auto& [match, scale] : {std::pair{0.0f, 4.0f}, {1.0f, 1.0f}, {0.5f, 2.0f}}) {
        canvas->SetScaler(CanvasScaler{{200, 600}, match});
        EXPECT_VEC_NEAR(canvas->Layout().Size(), (Vec2{800, 600} / scale), 1e-3f);
    }
}

TEST_F(UiLayout, AFittingScalerKeepsTheWholeReferenceOnScreen) {
    // Fitting takes the smaller ratio whatever `match` says: at 800 x 800 that is min(2, 4) = 2,
    // giving 400 x 400.
    canvas->SetScaler(CanvasScaler{.reference{400, 200}, .match = 1, .fitInside = true});
    for (const auto& [screen, size] :
         {std::pair{Resolution{800, 400}, Vec2{400, 200}}, {{800, 800}, {400, 400}}, {{1600, 400}, {800, 200}}}) {
        SCOPED_TRACE(fmt::format("{}x{}", screen.width, screen.height));
        Screen::Get().size = screen;
        RunFrames();
        EXPECT_VEC_NEAR(canvas->Layout().Size(), size, 1e-3f);
    }
}

TEST_F(UiLayout, ARootCanvasFollowsTheScreenWhateverATweenWrites) {
    const UiRect& corner = canvas->Layout().CreateChild("Corner").Place({1, 1}, {}, {50, 50});
    TweenAnchoredPosition(canvas->Layout(), {90, 90}, 0.1f);
    TweenScale(canvas->Object(), 0.5f, 0.1f);
    Screen::Get().size = {400, 900};
    // Outlasts both tweens, so their final values have been written by the time the corner is
    // checked.
    RunSeconds(0.2);
    EXPECT_EQ(corner.ScreenRect(), (Rect{350, 850, 50, 50}));
}

TEST_F(UiLayout, ALabelIsVisibleOnlyWhileAPlayerCouldSeeIt) {
    const std::pair<const char*, void (*)(UiRect&)> waysToHide[] = {
        {"inactive", [](UiRect& panel) { panel.Object().SetActive(false); }},
        {"faded", [](UiRect& panel) { panel.Add<CanvasGroup>().alpha = 0; }},
        {"scaled to nothing", [](UiRect& panel) { panel.Object().SetLocalScale(0); }},
        {"clipped",
         [](UiRect& panel) {
             // The mask shrinks to x 100 to 105 while the label still starts at x 150.
             panel.SetSizeDelta({5, 5}).Add<RectMask>();
         }},
        {"off the screen",
         [](UiRect& panel) {
             panel.SetAnchoredPosition({900, 0});
         }},
        {"in a mask off the screen",
         [](UiRect& panel) {
             // The label lies inside this mask, so it is hidden only because the mask itself is
             // beyond the screen's 800 units.
             panel.SetAnchoredPosition({900, 0}).Add<RectMask>();
         }},
    };
    for (const auto& [way, hide] : waysToHide) {
        UiRect& panel = Box("Panel", {100, 100, 200, 200});
        const Label& label = Box("Label", {50, 50, 100, 40}, &panel).Add<Label>("Ready");
        EXPECT_TRUE(label.IsVisible());
        hide(panel);
        EXPECT_FALSE(label.IsVisible()) << way;
    }
}

} // namespace
} // namespace Wexmoral
