/*
 * Drives a slider, a number field and a scroll view with posted mouse, key, touch and wheel input,
 * then compares their values and screen rectangles with worked-out numbers. Posted input takes
 * effect when frames run, so the helpers post first and run frames after. The scrolling tests
 * share a fixture whose `DragUp` leaves the finger down, so a test can look at the view in
 * mid-drag before `Lift` ends the touch.
 */
#include "engine/ui/label.h"
#include "engine/ui/number_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "ui_test.h"

namespace Wexmoral {
namespace {

using UiControls = UiTest;

TEST_F(UiControls, ASliderFollowsPointerAndKeysAndItsHandleDoesNotJump) {
    UiRect& track = Box("Track", {100, 100, 200, 20});
    track.Add<Image>();
    UiRect& fill = track.CreateChild("Fill").SetSizeDelta({});
    UiRect& handle = track.CreateChild("Handle").SetSizeDelta({40, 0});
    Slider& slider = track.Add<Slider>();
    slider.SetParts(&fill, &handle);
    int changes = 0;
    slider.valueChanged.Connect(slider, [&](float) { ++changes; });

    Click({200, 110});
    EXPECT_EQ(fill.ScreenRect(), (Rect{100, 100, 100, 20}));
    MoveMouse({215, 110});
    SetMouse(true);
    EXPECT_EQ(changes, 1);
    // The press at 215 lands on the handle and keeps the 0.5 of the click. Moving 4 pixels along
    // the track of 200 adds 4 / 200 = 0.02, and the pointer may leave the track's height
    // meanwhile.
    MoveMouse({219, 400});
    EXPECT_NEAR(slider.Value(), 0.52f, 1e-4f);
    // 700 is past the track's end, so the value stops at 1 before the arrow key takes 0.1 off.
    MoveMouse({700, 400});
    SetMouse(false);
    Tap(Key::LeftArrow);
    EXPECT_NEAR(slider.Value(), 0.9f, 1e-4f);

    slider.interactable = false;
    Click({120, 110});
    EXPECT_NEAR(slider.Value(), 0.9f, 1e-4f);
}

TEST_F(UiControls, ANumberFieldTakesDigitsOnlyWhileItIsOpen) {
    UiRect& rect = Box("Field", {0, 0, 100, 40});
    NumberField& field = rect.Add<NumberField>();
    field.label = rect.Add<Label>();
    field.maxDigits = 3;
    Tap(Key::Digit7);
    EXPECT_EQ(field.Value(), std::nullopt);

    Click({50, 20});
    // A is ignored, 6 would be a fourth digit, Backspace turns 105 into 10 and 9 makes it 109.
    // Enter closes the field, so the last Backspace changes nothing.
    for (const Key key : {Key::Digit1, Key::A, Key::Numpad0, Key::Digit5, Key::Digit6, Key::Backspace, Key::Numpad9,
                          Key::Enter, Key::Backspace}) {
        Tap(key);
    }
    EXPECT_EQ(field.Value(), 109);
    EXPECT_EQ(field.label->text, "109");
}

/// A view 400 high on content 2000 high, which one button fills.
class UiScrolling : public UiTest {
protected:
    UiScrolling() {
        UiRect& viewport = Box("Viewport", {0, 0, 200, 400});
        viewport.Add<RectMask>();
        view = viewport.Add<ScrollView>();
        view->content = viewport.CreateChild("Content").Place({0, 1}, {}, {200, 2000});
        log = AddButton("b", {0, 0, 200, 2000}, view->content).Object().Add<EventLog>();
    }

    // Posts `frames` moves of 20 units after the press; with 0 it only presses.
    void DragUp(int finger, float fromY, int frames) {
        for (int i = 0; i <= frames; ++i) {
            const Vec2 point{100, fromY + 20 * i};
            i == 0 ? Input::Get().PostTouchBegin(finger, point) : Input::Get().PostTouchMove(finger, point);
            RunFrames();
        }
    }

    void Lift(int finger, float y) {
        Input::Get().PostTouchEnd(finger, {100, y});
        RunFrames();
    }

    Ref<ScrollView> view;
    Ref<EventLog> log;
};

TEST_F(UiScrolling, ADragTakesOverFromAButtonButAWobbleDoesNot) {
    DragUp(1, 100, 0);
    Lift(1, 105);
    EXPECT_EQ(clicks, "b");
    log->Take();

    DragUp(1, 100, 5);
    EXPECT_EQ(log->Take(), "enter down up ");
    // The finger travels 5 * 20 = 100, of which the first 20 go into starting the drag.
    EXPECT_FLOAT_EQ(view->Offset(), 80);
    Lift(1, 200);
    EXPECT_EQ(clicks, "b");
}

TEST_F(UiScrolling, ItGlidesAfterAFlickUntilItIsTouched) {
    DragUp(1, 100, 5);
    Lift(1, 200);
    RunSeconds(0.2);
    DragUp(1, 100, 0);
    const float caughtAt = view->Offset();
    EXPECT_GT(caughtAt, 130);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(view->Offset(), caughtAt);
}

TEST_F(UiScrolling, TheLatestFingerLeads) {
    DragUp(1, 20, 2);
    DragUp(2, 200, 3);
    const float offset = view->Offset();
    Lift(1, 60);
    RunSeconds(0.2);
    // Finger 1 scrolls 40 - 20 = 20 and finger 2 adds 60 - 20 = 40.
    EXPECT_FLOAT_EQ(offset, 60);
    EXPECT_FLOAT_EQ(view->Offset(), offset);
}

TEST_F(UiScrolling, TheWheelStopsAtTheEndsAndShortContentStaysAtTheTop) {
    MoveMouse({100, 100});
    // A notch is 48 units, and the offset is held between 0 and 2000 - 400 = 1600.
    for (const auto& [notches, offset] : {std::pair{-2.0f, 96.0f}, {9.0f, 0.0f}, {-99.0f, 1600.0f}}) {
        Input::Get().PostScroll({0, notches});
        RunFrames();
        EXPECT_FLOAT_EQ(view->Offset(), offset);
    }
    view->content->SetSizeDelta({200, 100});
    RunFrames();
    EXPECT_FLOAT_EQ(view->content->ScreenRect().Top(), 400);
}

} // namespace
} // namespace Wexmoral
