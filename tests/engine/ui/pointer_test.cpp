/*
 * Checks which graphics a point hits and how mouse and finger presses turn into hover, click and
 * focus changes. The buttons append their names to `clicks`, so that string shows both which
 * actions ran and in which order, while an `EventLog` shows the events around them. The last
 * fixture runs the same inputs with the phone option off and on, because a tap leaves a different
 * focus behind in each.
 */
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/number_field.h"
#include "ui_test.h"

namespace Wexmoral {
namespace {

using UiPointer = UiTest;

// Joins the names in hit order, front first, so one string checks the whole order.
std::string HitsAt(Vec2 point) {
    std::string names;
    for (const Graphic* graphic : UiEvents::RaycastAll(point)) names += graphic->Object().Name();
    return names;
}

TEST_F(UiPointer, HitsGoByOverlayThenCanvasOrderThenLastSibling) {
    constexpr Rect Area{0, 0, 100, 100};
    SceneObject::Create("Camera").Add<Camera>();
    Canvas& inScene = Canvas::Create("InScene", 99);
    inScene.cameraSpace = true;
    Box("e", Area, &inScene.Layout()).Add<Image>();
    Box("a", Area, &Canvas::Create("Nested", 5, &canvas->Object()).Layout()).Add<Image>();
    UiRect& first = Box("d", Area);
    first.Add<Image>();
    Box("c", Area, &first).Add<Image>();
    Box("b", Area).Add<Image>();
    Box("x", Area).Add<Image>().raycastTarget = false;
    // "a" leads through its canvas order of 5, "b" is a later sibling than "d", and the child "c"
    // lies over its parent "d". "e" comes last despite its order of 99, since its canvas is in
    // camera space, and "x" takes no hits.
    EXPECT_EQ(HitsAt({50, 50}), "abcde");
}

TEST_F(UiPointer, MasksClipHitsAndGroupsGateThem) {
    UiRect& panel = Box("Panel", {0, 0, 100, 100});
    panel.Add<RectMask>();
    CanvasGroup& group = panel.Add<CanvasGroup>();
    Button& button = AddButton("b", {50, 0, 100, 100}, &panel);
    group.alpha = 0;
    // The mask ends at x 100 and the button at 150, so 75 hits and 125 does not. An alpha of 0
    // hides the button but does not stop hits.
    EXPECT_EQ(HitsAt({75, 50}), "b");
    EXPECT_EQ(HitsAt({125, 50}), "");

    group.SetInput(false);
    CanvasGroup& own = button.Object().Add<CanvasGroup>();
    EXPECT_EQ(HitsAt({75, 50}), "");
    EXPECT_FALSE(button.IsInteractable());
    // Ignoring the parent groups restores input, but the mask still clips at 125.
    own.ignoreParentGroups = true;
    EXPECT_EQ(HitsAt({75, 50}), "b");
    EXPECT_EQ(HitsAt({125, 50}), "");
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(UiPointer, AClickBubblesUpAndListenersHearItBeforeTheAction) {
    Button& button = AddButton("b", {0, 0, 100, 100});
    Box("Icon", {0, 0, 50, 50}, &button.Layout()).Add<Image>();
    EventLog& log = button.Object().Add<EventLog>();
    button.clicked.Connect(log, [&] { log.heard += "action "; });
    // What the click opens may be readied as the pointer comes.
    button.approached.Connect(log, [&] { log.heard += "approached "; });
    Click({25, 25});
    EXPECT_EQ(log.Take(), "enter approached down select approached up click action ");
    Click({300, 300});
    EXPECT_EQ(log.Take(), "exit deselect ");

    button.interactable = false;
    Click({25, 25});
    // A disabled button still hears pointer events, but it is neither selected nor does it run its
    // action.
    EXPECT_EQ(log.Take(), "enter approached down approached up click ");
}

TEST_F(UiPointer, OnlyAPrimaryPressAndReleaseOnTheSameButtonClicks) {
    AddButton("a", {0, 0, 100, 100});
    AddButton("b", {100, 0, 100, 100});
    Click({50, 50}, MouseButton::Right);
    SetMouse(true);
    MoveMouse({150, 50});
    SetMouse(false);
    EXPECT_EQ(clicks, "");

    // Press and release arrive in the same run of frames, and the click must not be lost.
    Input::Get().PostButton(Input::Pointer().id, static_cast<int>(MouseButton::Left), true);
    SetMouse(false);
    EXPECT_EQ(clicks, "b");
}

TEST_F(UiPointer, FingersPressApartAndWhereTheyLanded) {
    EventLog& log = AddButton("a", {0, 0, 100, 100}).Object().Add<EventLog>();
    AddButton("b", {100, 0, 100, 100});
    Input& input = Input::Get();
    input.PostTouchBegin(1, {50, 50});
    RunFrames();
    input.PostTouchBegin(2, {150, 50});
    input.PostTouchEnd(2, {150, 50});
    RunFrames();
    input.PostTouchEnd(1, {50, 50});
    RunFrames();
    // Finger 2 completes its tap on "b" while finger 1 still holds "a", so "b" comes first.
    EXPECT_EQ(clicks, "ba");
    EXPECT_TRUE(log.Take().ends_with("up click exit "));

    // The finger begins on "a" and ends on "b" before a frame runs. The press belongs to where it
    // landed, so neither is clicked.
    input.PostTouchBegin(3, {50, 50});
    input.PostTouchEnd(3, {150, 50});
    RunFrames();
    EXPECT_EQ(clicks, "ba");
}

TEST_F(UiPointer, AnActionMayDestroyItsWholeScreen) {
    Button& button = AddButton("a", {0, 0, 100, 100});
    // This runs after the handler that `AddButton` connected, so "a" is recorded before the canvas
    // goes. The second click then finds nothing to hit.
    button.clicked.Connect(button, [&] { canvas->Object().DestroyImmediately(); });
    Click({50, 50});
    Click({50, 50});
    EXPECT_EQ(clicks, "a");
    EXPECT_EQ(SelectedName(), "");
}

/// Two buttons side by side, the first of which hands the focus to the second, and a number field.
class UiFocus : public UiTest, public ::testing::WithParamInterface<bool> {
protected:
    UiFocus() : UiTest(GetParam()) {
        Button& a = AddButton("a", {0, 0, 100, 100});
        b = AddButton("b", {150, 0, 100, 100});
        a.clicked.Connect(a, [this] { b->Select(); });
        UiRect& field = Box("field", {300, 0, 100, 40});
        field.Add<NumberField>().label = field.Add<Label>();
    }

    /// What holds the focus after each way in which fingers, keys and a pad may move it.
    std::string FocusAfterEachInput() {
        Input& input = Input::Get();
        const int pad = input.ConnectGamepad("pad");
        std::string focus;
        // With no focus only the space is added, so an empty entry still shows in the result.
        const auto note = [&] { focus += SelectedName() + ' '; };

        Touch({50, 50}); // the tap hands the focus on
        note();
        // Pressing "a" and sliding off to empty space gives no click, so "a" does not hand the
        // focus to "b".
        input.PostTouchBegin(2, {50, 50});
        RunFrames();
        input.PostTouchMove(2, {50, 300});
        RunFrames();
        input.PostTouchEnd(2, {50, 300});
        RunFrames();
        note();
        b->Select();
        Tap(Key::LeftArrow);
        note();
        Touch({50, 50}); // on the focused control
        note();
        Named("a").Select();
        for (const bool down : {true, false}) input.PostButton(pad, static_cast<int>(PadButton::DpadRight), down);
        RunFrames();
        note();
        Touch({350, 20});
        note();
        return focus;
    }

    Button& Named(std::string_view name) { return *World::Find(name)->Get<Button>(); }

    Ref<Button> b;
};

TEST_P(UiFocus, OnAPhoneFingersLeaveNoneWhileKeysAndPadsStillMoveIt) {
    // On a phone the entries are none, none, "a", none, "b", "field": taps on buttons leave no
    // focus, but the number field keeps it.
    EXPECT_EQ(FocusAfterEachInput(), GetParam() ? "  a  b field " : "b a a b b field ");
    EXPECT_EQ(clicks, "aa");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, UiFocus, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

} // namespace
} // namespace Wexmoral
