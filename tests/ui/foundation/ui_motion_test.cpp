/*
 * Runs the shared interface motions on one label and checks that place, scale and alpha return to
 * rest however a motion is cut short. The motion fixture builds the label with its rect and canvas
 * group; a test starts motions on them, steps some frames and then settles for half a second.
 * Callbacks append words to a string, so one comparison proves both which of them ran and in what
 * order. The safe area is tested apart, on an engine restarted as a phone.
 */
#include "engine/platform/screen.h"
#include "toolkit_test.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::UI {
namespace {

class UiMotionTest : public ToolkitTest {
protected:
    static constexpr Vec2 Rest{30, 40}, Offset{0, -50};

    void ExpectAtRest() {
        EXPECT_EQ(rect.AnchoredPosition(), Rest);
        EXPECT_EQ(ScaleOf(rect), Vec2::One);
        EXPECT_EQ(group.alpha, 1);
    }

    // The members below refer to this label, so it must be declared first: C++ initialises them in
    // the order they stand here.
    Label& text = Widgets::CreateText(*canvas, "Text", "Text", {.size{100, 40}, .position = Rest}, 20);
    UiRect& rect = text.Layout();
    SceneObject& object = text.Object();
    CanvasGroup& group = UiMotion::EnsureCanvasGroup(object);
};

TEST_F(UiMotionTest, TheSurfaceHasSoftRoundCorners) {
    const Texture& surface = *UiMotion::GetControlSurfaceSprite()->texture;
    int x = 0;
    for (const int alpha : {0, 0, 90, 193, 248, 255}) {
        EXPECT_EQ(surface.At(x, 0).a, alpha);
        // At x = 2 the pixels (2, 0) and (45, 47) must both have alpha 90. The step of x sits here
        // so that both checks see the same value.
        EXPECT_EQ(surface.At(47 - x++, 47).a, alpha);
    }
}

TEST_F(UiMotionTest, MotionsThatInterruptEachOtherEndAtRest) {
    const std::function<void()> interrupted[] = {
        [&] { UiMotion::Reveal(rect); },
        [&] { UiMotion::DrawRule(rect); },
        [&] { UiMotion::Pulse(rect); },
        [&] { UiMotion::ShowText(text); },
        [&] { UiMotion::DismissGraphic(text, Rest, Offset); },
    };
    for (const auto& start : interrupted) {
        start();
        RunFrames(3);
        // Still off scale after three frames, the motion is really under way when it is started
        // again.
        EXPECT_NE(ScaleOf(rect), Vec2::One);
        start();
        Settle();
        ExpectAtRest();
    }
    UiMotion::Reveal(rect);
    object.SetActive(false);
    EXPECT_FALSE(UiMotion::Reveal(rect).IsActive());
    ExpectAtRest();
}

TEST_F(UiMotionTest, ADismissalCanStartTheNextEntrance) {
    UiMotion::DismissGraphic(text, Rest, Offset, 0.16f, {}, [&] {
        ExpectAtRest();
        UiMotion::Reveal(rect, 1);
    });
    Settle();
    // The dismissal is over, but the reveal it started still keeps the label invisible; one more
    // second brings it in.
    EXPECT_EQ(group.alpha, 0);
    RunSeconds(1);
    ExpectAtRest();
}

TEST_F(UiMotionTest, APanelTurnsRoundHalfWayAndTakesInputOnlyWhenOpen) {
    std::string done;
    object.SetActive(false);
    UiMotion::HidePanel(object, group, rect, Rest, Offset, {}, [&] { done += "closed "; });
    UiMotion::ShowPanel(object, group, rect, Rest, Offset, {}, [&] { done += "never "; });
    RunFrames(4);
    EXPECT_FALSE(group.interactable);
    const float halfWay = group.alpha;
    UiMotion::HidePanel(object, group, rect, Rest, Offset, {}, [&] { done += "hidden "; });
    // No frame has run since the call, so hiding must start from the alpha that showing had
    // reached instead of jumping.
    EXPECT_EQ(group.alpha, halfWay);
    Settle();
    EXPECT_FALSE(object.ActiveSelf());
    ExpectAtRest();

    UiMotion::ShowPanel(object, group, rect, Rest, Offset, {}, [&] { done += "shown"; });
    UiMotion::Kill(&object, true);
    EXPECT_TRUE(group.interactable);
    ExpectAtRest();
    EXPECT_EQ(done, "closed hidden shown");
}

TEST_F(UiMotionTest, AnUnlockShakesFlashesAndSettles) {
    Image& image = Widgets::CreateImage(*canvas, "Image", {});
    std::string done;
    const Tween unlock = UiMotion::CreateButtonUnlockSequence(
        rect, image, text, Rest, Palette::Control, [&] { done += "reveal "; }, [&] { done += "complete"; }, 0.22f);
    EXPECT_NEAR(unlock.Unscaled().Duration(), 1.64, 1e-4);
    RunSeconds(0.9);
    EXPECT_NE(rect.AnchoredPosition(), Rest);
    EXPECT_EQ(done, "");
    RunSeconds(0.8);
    ExpectAtRest();
    EXPECT_EQ(image.color, Palette::Control);
    EXPECT_EQ(done, "reveal complete");
}

TEST_F(UiMotionTest, AResumedChapterTransitionOnlyEnters) {
    for (const bool resume : {false, true}) {
        std::string steps;
        UiMotion::CreateChapterContentTransition([&](float) { steps += "exit "; }, [&] { steps += "swap "; },
                                                 [&](float) { steps += "enter "; }, [&] { steps += "end"; }, resume)
            .Kill(true);
        // Killing with true completes the transition at once, so the string holds the steps in
        // order without a frame passing.
        EXPECT_EQ(steps, resume ? "enter end" : "exit swap enter end");
    }
}

TEST_F(UiMotionTest, APhonePlacementOutlastsAnIntroAndHiding) {
    Button& button = Widgets::CreateButton(*canvas, "Start", "Start", {}, 20);
    UiMotion::PlayButtonIntro(button);
    PortraitMenuLayout::Button(button, Align::Top, {0, -10}, {200, 50}, 2);
    Settle();
    button.Object().SetActive(false);
    // Scale 2 turns the position of -10 into -20 and the size of 200 by 50 into 400 by 100. The
    // intro still running must not overwrite this, nor may hiding the button bring back an older
    // place.
    EXPECT_EQ(button.Layout().AnchoredPosition(), (Vec2{0, -20}));
    EXPECT_EQ(Widgets::LabelOf(button).Layout().Size(), (Vec2{400 - 64, 100}));
}

using SafeAreaTest = EngineTest;

TEST_F(SafeAreaTest, FollowsThePhonesScreen) {
    options.phone = true;
    options.screenSize = {390, 844};
    RestartEngine();
    const UiRect& area = Widgets::CreateSafeArea(Widgets::CreateScreenCanvas("Canvas", 0));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_VEC_NEAR(area.ScreenRect().Min(), Screen::SafeArea().Min(), 0.01);
        EXPECT_VEC_NEAR(area.ScreenRect().Max(), Screen::SafeArea().Max(), 0.01);
        Screen::Get().size = {1080, 1920};
        RunFrames();
    }
}

} // namespace
} // namespace Wexmoral::UI
