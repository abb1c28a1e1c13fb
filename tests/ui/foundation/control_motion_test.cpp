/*
 * Puts buttons and sliders on the toolkit's canvas, drives them by mouse, key or direct call, and
 * checks the look and sound that their motion gives them. A test changes a control's state, then
 * either lets the animation run out with Settle or stops part-way with RunFrames, and reads scale,
 * colour, shadow offset and frame alpha. Checks made before Settle are about how a change begins;
 * those after it are about where it ends. The last test holds five states at once and reads the
 * result from a drawn picture.
 */
#include "core/session/gameplay_audio_requests.h"
#include "support/pictures.h"
#include "toolkit_test.h"
#include "ui/foundation/ui_button_tint_target.h"
#include "ui/foundation/ui_slider_motion.h"

namespace Wexmoral::UI {
namespace {

class ControlMotionTest : public ToolkitTest {
protected:
    Button& MakeButton(const std::string& name, Vec2 position = {}, ButtonTheme theme = ButtonTheme::Secondary) {
        return Widgets::CreateButton(*canvas, name, name, {.size{180, 56}, .position = position}, 22, theme);
    }

    // Builds the slider by hand: a rail that carries the Slider, with fill, handle and value text
    // as its children. The value is set before UiSliderMotion is added, so this first change
    // cannot start a pulse.
    Slider& MakeSlider(Vec2 position = {}) {
        Image& rail =
            Widgets::CreatePanel(*canvas, "Rail", {.size{200, 10}, .position = position}, Palette::RaisedPanel);
        Image& fill = Widgets::CreateBackdrop(rail, "Fill", Palette::PaperMuted);
        Image& handle = Widgets::CreatePanel(rail, "Handle", {.size{18, 18}}, Palette::Accent);
        Label& value = Widgets::CreateText(rail, "Value", "50%", {.size{60, 30}, .position{140, 0}}, 18);
        Slider& slider = rail.Object().Add<Slider>();
        slider.SetParts(&fill.Layout(), &handle.Layout());
        slider.SetValue(0.5f);
        rail.Object().Add<UiSliderMotion>().Configure(&slider, &value);
        return slider;
    }

    // Reads the alpha of the selection frame among the button's children; 0 means that the frame
    // is not seen.
    static float FrameAlpha(const Button& button) { return button.Object().GetInChildren<UiSelectionFrame>()->color.a; }
};

TEST_F(ControlMotionTest, AButtonShowsEachState) {
    Button& button = MakeButton("Start");
    // Lets the motion come to rest, then compares the whole look. The shadow is given as one
    // number because it falls equally far right and down: 3 stands for the offset (3, -3).
    const auto expectLook = [&](const char* state, Vec2 scale, float shadow, float frameAlpha) {
        SCOPED_TRACE(state);
        Settle();
        EXPECT_VEC_NEAR(ScaleOf(button), scale, 1e-5);
        EXPECT_EQ(button.Object().Get<UiShadow>()->offset, (Vec2{shadow, -shadow}));
        EXPECT_FLOAT_EQ(FrameAlpha(button), frameAlpha);
    };
    expectLook("at rest", Vec2::One, 3, 0);
    MoveMouse(CenterOf(button));
    expectLook("hovered", Vec2::Splat(1.018f), 5, 0.85f);
    SetMouse(true);
    expectLook("pressed", {1.015f, 0.965f}, 1, 1);
    SetMouse(false);
    // The click leaves the button focused, so its frame stays at 1 where hovering alone gave 0.85.
    expectLook("clicked", Vec2::Splat(1.018f), 5, 1);
    // Disabling hides hover and focus but does not forget them: once the button is interactable
    // again, the full frame comes back without a new click.
    button.interactable = false;
    expectLook("disabled", Vec2::One, 3, 0);
    EXPECT_EQ(Widgets::LabelOf(button).color, Palette::DisabledContent);
    button.interactable = true;
    expectLook("focused again", Vec2::Splat(1.018f), 5, 1);
    EXPECT_EQ(UiMotion::SurfaceOf(button)->color, Palette::Control);
}

TEST_F(ControlMotionTest, TheSoundFollowsTheNameAndTheStateBeforeTheAction) {
    using namespace Core::GameplayAudioRequests;
    // Collects the requests in order, so one comparison at the end also shows which inputs made no
    // sound.
    std::string heard;
    UiConfirmRequested.Connect(*canvas, [&] { heard += "confirm "; });
    UiBackRequested.Connect(*canvas, [&] { heard += "back "; });
    UiLockedRequested.Connect(*canvas, [&] { heard += "locked "; });

    Button& start = MakeButton("Start");
    // The action disables the button during its first click. That click must still sound as
    // "confirm", by the state before the action; the next one finds the button disabled and gives
    // "locked".
    start.clicked.Connect(start, [&] { start.interactable = false; });
    // A right click adds nothing to what is heard.
    Click(CenterOf(start), MouseButton::Right);
    Click(CenterOf(start));
    Click(CenterOf(start));
    // The odd casing shows that the name is matched without regard to case: this one asks for
    // "back" instead of "confirm".
    Button& resume = MakeButton("pauseRESUME", {0, 100});
    resume.Select();
    Tap(Key::Enter);
    // With submit audio off, the second Enter stays silent, so "back" is heard once.
    UiMotion::EnhanceButton(resume).SetSubmitAudioEnabled(false);
    Tap(Key::Enter);
    EXPECT_EQ(heard, "confirm locked back ");
}

TEST_F(ControlMotionTest, LabelsAndMarkedIconsFollowARecolouredImage) {
    Button& button = MakeButton("Start");
    Image& icon = Widgets::CreateImage(button, "Icon", {});
    icon.Object().Add<UiButtonTintTarget>();
    // Only the surface is recoloured. The label and the icon marked with UiButtonTintTarget must
    // take the matching content colour by themselves in the next frames.
    UiMotion::SurfaceOf(button)->color = Palette::Accent;
    RunFrames();
    EXPECT_EQ(Widgets::LabelOf(button).color, Palette::Ink);
    EXPECT_EQ(icon.color, Palette::Ink);
}

TEST_F(ControlMotionTest, OnlyAnIntroThatAllowsInputGivesWayToThePointer) {
    for (const bool allowInput : {false, true}) {
        // The second button sits 100 units higher, so the pointer does not meet the one left from
        // the first round.
        Button& button = MakeButton("Start", {0, allowInput ? 100.0f : 0});
        const Vec2 rest = button.Layout().AnchoredPosition();
        UiMotion::PlayButtonIntro(button, 0.2f, {0, -22}, 0.26f, allowInput);
        MoveMouse(CenterOf(button));
        // Checked before Settle: an intro that allows input jumps to full alpha as soon as the
        // pointer arrives, while the other is still invisible. Both must end interactable and at
        // their place of rest.
        EXPECT_EQ(button.Object().Get<CanvasGroup>()->alpha, allowInput ? 1 : 0);
        Settle();
        EXPECT_TRUE(button.IsInteractable());
        EXPECT_EQ(button.Layout().AnchoredPosition(), rest);
    }
}

TEST_F(ControlMotionTest, TheCurrentChoiceFadesInInsideAnOpeningPanel) {
    // The group above the button takes no input, as in a panel that is still opening. The chosen
    // button must show its frame all the same.
    canvas->Object().Add<CanvasGroup>().interactable = false;
    Button& button = MakeButton("Choice");
    UiMotion::EnhanceButton(button).SetPersistentSelection(true);
    RunFrames(3);
    // After three frames the fade is under way, so the alpha lies strictly between 0 and 1.
    EXPECT_GT(FrameAlpha(button), 0);
    EXPECT_LT(FrameAlpha(button), 1);
    EXPECT_EQ(ScaleOf(*button.Object().GetInChildren<UiSelectionFrame>()), Vec2::One) << "it only fades";
    Settle();
    EXPECT_EQ(FrameAlpha(button), 1);
}

TEST_F(ControlMotionTest, ASliderLightsUpInUseAndRestsWhenDisabledMidDrag) {
    Slider& slider = MakeSlider();
    const Image& handle = *slider.Handle()->Object().Get<Image>();
    MoveMouse(CenterOf(handle));
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(handle).x, 1.12f);
    EXPECT_EQ(handle.color, Palette::Paper);
    SetMouse(true);
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(handle).x, 1.24f);
    // The mouse button is still down here. Disabling must win over both hover and drag and bring
    // the handle back to its resting size and colour.
    slider.interactable = false;
    Settle();
    EXPECT_EQ(ScaleOf(handle), Vec2::One);
    EXPECT_EQ(handle.color, Palette::Accent);
}

TEST_F(ControlMotionTest, QuickStepsPulseTheValueOnce) {
    Slider& slider = MakeSlider();
    const Label& value = *slider.Object().GetInChildren<Label>();
    slider.SetValue(0.6f);
    // Three frames leave the first pulse running when the next step comes. The scale is read
    // straight after that step: a restarted pulse would stand at 1, below the 1.03 asked for.
    RunFrames(3);
    slider.SetValue(0.7f);
    EXPECT_GT(ScaleOf(value).x, 1.03f) << "a second pulse would start from rest";
    Settle();
    // Once the first pulse has ended, a new step must start another one.
    slider.SetValue(0.8f);
    EXPECT_TRUE(Tween::AnyOwnedBy(&value.Layout()));
}

TEST_F(ControlMotionTest, EveryStateIsDrawn) {
    Widgets::CreateBackdrop(*canvas, "Backdrop", Palette::Backdrop);
    const PointerEvent pointer{-1, MouseButton::Left};
    const char* states[] = {"Rest", "Hovered", "Focused", "Pressed", "Disabled"};
    for (int row = 0; row < 5; ++row) {
        // Rows lie 100 units apart, from 200 for "Rest" down to -200 for "Disabled".
        const float y = 200 - row * 100.0f;
        Selectable* controls[] = {&MakeButton(states[row], {-280, y}),
                                  &MakeButton(states[row], {-60, y}, ButtonTheme::Primary), &MakeSlider({190, y})};
        for (Selectable* control : controls) {
            // The state is sent straight to the last listener on the control, because one mouse
            // and one focus could not hold three controls in the same state together.
            UiListener& motion = *control->Object().GetAll<UiListener>().back();
            if (row == 1) motion.OnPointerEnter(pointer);
            if (row == 2) motion.OnSelect();
            if (row == 3) motion.OnPointerDown(pointer);
            control->interactable = row != 4;
        }
    }
    Settle();
    const auto picture = DrawPicture("themed_controls");
    EXPECT_NEAR(picture->At(260, 500).ToColor().g, Palette::Accent.g, 0.01) << "the primary surface";
    EXPECT_NEAR(picture->At(120, 334).ToColor().g, Palette::Accent.g, 0.05) << "the focused button's frame";
}

} // namespace
} // namespace Wexmoral::UI
