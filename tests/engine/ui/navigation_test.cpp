/*
 * Moves the selection through a column of six buttons with arrow keys and a gamepad, and checks
 * which button ends up selected, submitted or cancelled. The buttons record their names in
 * `clicks`, while an `EventLog` on one of them records the events it hears. Input goes to whatever
 * is selected, so the tests select a button before they expect a response.
 */
#include "ui_test.h"

namespace Wexmoral {
namespace {

/// A column of buttons, "0" at the top.
class UiNavigation : public UiTest {
protected:
    UiNavigation() {
        for (int i = 0; i < 6; ++i) column.push_back(&AddButton(std::to_string(i), {0, 500 - 60.0f * i, 200, 50}));
    }

    std::vector<Button*> column;
};

TEST_F(UiNavigation, GeometrySkipsUnusableControlsAndExplicitTargetsOverrideIt) {
    column[1]->interactable = false;
    column[2]->navigation.mode = Navigation::Mode::None;
    column[3]->navigation = {.mode = Navigation::Mode::Explicit, .right = column[0]};
    column[0]->Select();
    // Up has nowhere to go from "0". Down passes the disabled "1" and the excluded "2", then stays
    // on "3", whose explicit navigation names a target only to the right.
    for (const auto& [key, name] :
         {std::pair{Key::UpArrow, "0"}, {Key::DownArrow, "3"}, {Key::DownArrow, "3"}, {Key::RightArrow, "0"}}) {
        Tap(key);
        EXPECT_EQ(SelectedName(), name);
    }
}

TEST_F(UiNavigation, AHeldDirectionWaitsBeforeItRepeatsEvenIfTheSelectionCameLater) {
    column[0]->Select();
    Tap(Key::DownArrow);
    UiEvents::Select(nullptr);
    RunSeconds(1);

    PostKey(Key::DownArrow, true);
    RunFrames();
    // The press counts as a move even with nothing selected, so the wait runs from here and not
    // from the later `Select`.
    EXPECT_TRUE(UiEvents::MovePerformed());
    column[0]->Select();
    RunSeconds(0.4);
    EXPECT_EQ(SelectedName(), "0");
    RunSeconds(0.26);
    EXPECT_EQ(SelectedName(), "2");
}

TEST_F(UiNavigation, KeysAndPadsMoveSubmitAndCancel) {
    const int pad = Input::Get().ConnectGamepad("pad");
    EventLog& log = column[1]->Object().Add<EventLog>();
    column[0]->Select();
    Input::Get().PostAxis(pad, PadAxis::LeftY, -1);
    RunFrames();
    for (const PadButton button : {PadButton::South, PadButton::East}) {
        Input::Get().PostButton(pad, static_cast<int>(button), true);
        RunFrames();
    }
    for (const Key key : {Key::Escape, Key::Enter, Key::Space}) Tap(key);
    EXPECT_TRUE(UiEvents::SubmitPressed());
    EXPECT_EQ(log.Take(), "select submit cancel cancel submit submit ");
    // South, Enter and Space each click "1"; East and Escape only cancel.
    EXPECT_EQ(clicks, "111");
}

TEST_F(UiNavigation, TheSelectionDoesNotComeBackWithItsObject) {
    column[0]->Select();
    canvas->Object().SetActive(false);
    canvas->Object().SetActive(true);
    Tap(Key::Enter);
    EXPECT_EQ(clicks, "");
}

} // namespace
} // namespace Wexmoral
