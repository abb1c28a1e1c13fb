/*
 * Drives the input system by posted events and checks the state that devices, actions and rebinds
 * show afterwards. A posted event changes nothing until a frame runs; the frame then applies it
 * and sets the pressed and released edges, which last for that frame, while held stays until the
 * control is let go. Tests therefore post, run frames and read, in that order. Actions read the
 * same buttons through their bindings, and a rebind listens to them to replace one binding's path.
 */
#include "engine/input/input.h"

#include "engine/input/key_rebind.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

class InputTest : public EngineTest {
protected:
    // Queues a change without running a frame, so that several can fall into the same one.
    static void Post(const InputButton& button, bool down) {
        Input::Get().PostButton(button.device->id, button.code, down);
    }
    void Set(const InputButton& button, bool down) {
        Post(button, down);
        RunFrames();
    }
    // Looks the pad up by the id it was just given. The reference stays readable after the pad is
    // unplugged, which the test of unplugging relies on.
    static const Gamepad& Plug(const std::string& identity, GamepadLabels labels = GamepadLabels::Xbox) {
        return static_cast<const Gamepad&>(*Input::FindDevice(Input::Get().ConnectGamepad(identity, labels)));
    }

    const Keyboard& keys = Input::Keys();
};

TEST_F(InputTest, ATapWithinOneFrameReportsBothEdgesOnce) {
    Post(keys[Key::A], true);
    Post(keys[Key::A], false);
    Input::Get().PostTouchBegin(7, {10, 20});
    Input::Get().PostTouchEnd(7, {30, 40});
    EXPECT_FALSE(Input::Pressed(Key::A)) << "the state changed within a frame";

    const Touch& touch = Input::Fingers().touches[0];
    // The first frame reports both edges, the second neither. A tap shorter than a frame is thus
    // not lost, though held is false in both.
    for (const bool reports : {true, false}) {
        RunFrames();
        for (const InputButton* button : {&keys[Key::A], touch.press}) {
            EXPECT_EQ(button->pressed, reports);
            EXPECT_EQ(button->released, reports);
            EXPECT_FALSE(button->held);
        }
    }
    // The start stays where the finger landed, while the position follows it to where it was
    // lifted.
    EXPECT_EQ(touch.startPosition, (Vec2{10, 20}));
    EXPECT_EQ(touch.position, (Vec2{30, 40}));
}

TEST_F(InputTest, AFingerThatLandsAgainInTheSameFrameIsANewTouch) {
    Input::Get().PostTouchBegin(1, {1, 1});
    RunFrames();
    Input::Get().PostTouchEnd(1, {1, 1});
    Input::Get().PostTouchBegin(1, {2, 2});
    RunFrames();
    const auto& touches = Input::Fingers().touches;
    // The old touch keeps its slot to report its release, and the new one takes the next slot.
    // Both were posted as finger 1, so their ids must be told apart by the input system.
    EXPECT_TRUE(touches[0].press->released);
    EXPECT_TRUE(touches[1].press->pressed);
    EXPECT_NE(touches[0].id, touches[1].id);
}

TEST_F(InputTest, EveryControlIsFoundAgainByItsPathAndHasAName) {
    // Plugged in so that the loop covers a pad's buttons too.
    Plug("pad");
    for (const InputDevice* device : Input::Devices()) {
        for (const InputButton& button : device->buttons) {
            EXPECT_EQ(device->Find(button.Path()), &button) << button.Path();
            EXPECT_FALSE(button.displayName.empty()) << button.Path();
        }
    }
    // Paths are matched without regard to case, but the device part counts: the keyboard has an A
    // key and still must not answer to a pad's path.
    EXPECT_EQ(keys.Find("<keyboard>/SPACE"), &keys[Key::Space]);
    EXPECT_EQ(keys.Find("<Gamepad>/a"), nullptr);
}

TEST_F(InputTest, APadNamesItsButtonsAsItsMakerPrintsThemButKeepsThemByPosition) {
    const struct {
        GamepadLabels labels;
        const char *south, *east, *shoulder;
    } families[] = {{GamepadLabels::Xbox, "A Button", "B Button", "LB"},
                    {GamepadLabels::PlayStation, "Cross", "Circle", "L1"},
                    {GamepadLabels::Nintendo, "B Button", "A Button", "L"}};
    for (const auto [labels, south, east, shoulder] : families) {
        // The label serves as the identity too, which makes these three different pads.
        const Gamepad& pad = Plug(south, labels);
        EXPECT_EQ(pad[PadButton::South].displayName, south);
        EXPECT_EQ(pad[PadButton::East].displayName, east);
        EXPECT_EQ(pad[PadButton::LeftShoulder].displayName, shoulder);
        // The path is the same for all three makers, so a binding to it means the same place on
        // the pad whatever is printed there.
        EXPECT_EQ(pad[PadButton::South].Path(), "<Gamepad>/buttonSouth");
    }
    EXPECT_NE(Plug("pad")[PadButton::South].displayName, keys[Key::A].displayName);
}

TEST_F(InputTest, AnUnpluggedPadLetsGoAndGetsItsIdBack) {
    const Gamepad& first = Plug("same model");
    const Gamepad& second = Plug("same model");
    ASSERT_NE(first.id, second.id);
    // Held down when the pad goes, so that unplugging has something to release.
    Set(first[PadButton::South], true);

    Input::Get().DisconnectGamepad(first.id);
    RunFrames();
    EXPECT_TRUE(first[PadButton::South].released);
    EXPECT_EQ(Input::FindDevice(first.id), nullptr);
    EXPECT_EQ(Input::CurrentGamepad(), &second);
    // Plugged in while the first id is free: a pad of another identity must not be given it, or it
    // would inherit what was paired with the old one.
    EXPECT_NE(Plug("other model").id, first.id);
    EXPECT_EQ(Plug("same model").id, first.id);
}

TEST_F(InputTest, ATriggerRestingAtItsPressPointDoesNotChatter) {
    const Gamepad& pad = Plug("pad");
    int presses = 0;
    // A single threshold of 0.5 would count two presses here, at 0.51 and at 0.52. The trigger has
    // to stay pressed through 0.48 and 0.47 and let go only at 0.1.
    for (const float travel : {0.3f, 0.51f, 0.48f, 0.52f, 0.47f, 0.1f}) {
        Input::Get().PostAxis(pad.id, PadAxis::RightTrigger, travel);
        RunFrames();
        presses += pad[PadButton::RightTrigger].pressed;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(pad[PadButton::RightTrigger].released);
}

TEST_F(InputTest, LosingTheFocusReleasesEverything) {
    const Gamepad& pad = Plug("pad");
    // A stick, a finger, a mouse button and a key are all down before the focus goes; the frame
    // run by Set applies the four together.
    Input::Get().PostAxis(pad.id, PadAxis::LeftX, 1);
    Input::Get().PostTouchBegin(1, {});
    Post(Input::Pointer()[MouseButton::Left], true);
    Set(keys[Key::Space], true);

    Application::Get().SetFocus(false);
    RunFrames();
    for (const InputDevice* device : Input::Devices()) EXPECT_FALSE(device->AnyHeld()) << device->id;
    EXPECT_TRUE(keys[Key::Space].released);
    EXPECT_EQ(pad.LeftStick(), Vec2{});
}

// An action with four bindings in three schemes, and a rebind that can be started on the first of
// them.
class ActionTest : public InputTest {
protected:
    static constexpr double Timeout = 10;

    // The order matters, as tests name bindings by index: 0 is A, 1 is Q, 2 is L and 3 is the
    // pad's south button.
    ActionTest() {
        fire.AddBinding("<Keyboard>/a", "P1");
        fire.AddBinding("<Keyboard>/q", "P1");
        fire.AddBinding("<Keyboard>/l", "P2");
        fire.AddBinding("<Gamepad>/buttonSouth", "Gamepad");
    }

    // Reads the action while the button is down, then lets go, so that the next call starts from a
    // released control.
    bool Fires(const InputButton& button) {
        Set(button, true);
        const bool pressed = fire.Pressed();
        Set(button, false);
        return pressed;
    }

    void BeginRebind() {
        rebind.emplace(fire, 0, Timeout, [this](KeyRebind::Outcome outcome) {
            // The outcome is noted before the rebind is dropped. Dropping it destroys the object
            // that is making this call, so nothing of that object may be used once the callback
            // returns.
            outcomes.push_back(outcome);
            rebind.reset();
        });
    }

    // Declared before the rebind, which works on it and so is destroyed first.
    InputAction fire;
    std::optional<KeyRebind> rebind;
    std::vector<KeyRebind::Outcome> outcomes;
};

TEST_F(ActionTest, HearsOnlyItsSchemeAndItsDevices) {
    const Gamepad& mine = Plug("mine");
    fire.Pair("P1", {keys.id});
    EXPECT_TRUE(Fires(keys[Key::A]));
    EXPECT_FALSE(Fires(keys[Key::L]));
    EXPECT_FALSE(Fires(mine[PadButton::South]));

    fire.Pair("Gamepad", {mine.id});
    EXPECT_FALSE(Fires(Plug("theirs")[PadButton::South]));
    Input::Get().DisconnectGamepad(mine.id);
    // The pad gets its old id back with its identity, so the pairing made by id holds again
    // without a new call to Pair.
    EXPECT_TRUE(Fires(Plug("mine")[PadButton::South]));
}

TEST_F(ActionTest, OverlappingControlsMakeOnePress) {
    Set(keys[Key::A], true);
    Set(keys[Key::Q], true);
    // Q went down while A already held the action, so there is no second press; likewise the
    // release waits for the last of the two to come up.
    EXPECT_FALSE(fire.Pressed());
    Set(keys[Key::A], false);
    EXPECT_FALSE(fire.Released());
    Set(keys[Key::Q], false);
    EXPECT_TRUE(fire.Released());
}

TEST_F(ActionTest, OverridesMoveOrSwitchOffABindingAndSurviveSaving) {
    fire.OverrideBinding(0, "<Mouse>/leftButton");
    fire.OverrideBinding(1, "");
    const std::string saved = fire.OverridesAsJson();
    // Taking the override away brings back the binding's own path, so Q fires again. This and the
    // next line make the state differ from the saved one.
    fire.OverrideBinding(1, std::nullopt);
    fire.OverrideBinding(2, "<Keyboard>/z");
    EXPECT_TRUE(Fires(keys[Key::Q]));

    // Loading replaces all overrides and does not merge: binding 1 is off again, and binding 2,
    // absent from the saved text, goes back from Z to L.
    ASSERT_TRUE(fire.LoadOverrides(saved));
    EXPECT_TRUE(Fires(Input::Pointer()[MouseButton::Left]));
    EXPECT_FALSE(Fires(keys[Key::A]));
    EXPECT_FALSE(Fires(keys[Key::Q]));
    std::vector<std::string> names;
    for (const auto& binding : fire.Bindings()) names.push_back(binding.DisplayName());
    EXPECT_EQ(names, (std::vector<std::string>{"Left Button", "", "L", "A Button"}));

    // A damaged text is refused whole. In the fourth the first entry is good and the second lacks
    // its path, yet binding 2 must stay as it was. In the last two the index is no whole number
    // that fits.
    for (const char* damaged :
         {"", "{}", "[1]", R"([{"binding": 2, "path": "<Keyboard>/z"}, {"binding": 0}])",
          R"([{"binding": 1e30, "path": "<Keyboard>/z"}])", R"([{"binding": 1.5, "path": "<Keyboard>/z"}])"}) {
        EXPECT_FALSE(fire.LoadOverrides(damaged)) << damaged;
        EXPECT_EQ(fire.OverridesAsJson(), saved);
    }
}

TEST_F(ActionTest, ARebindTakesTheNextKeyAndNothingElse) {
    // Already down when the rebind starts, so it is not taken as the new key.
    Set(keys[Key::Enter], true);
    BeginRebind();
    Set(Input::Pointer()[MouseButton::Left], true);
    Set(Plug("pad")[PadButton::North], true);
    EXPECT_TRUE(outcomes.empty());

    Set(keys[Key::Space], true);
    EXPECT_EQ(outcomes, std::vector{KeyRebind::Outcome::Completed});
    EXPECT_EQ(fire.Bindings()[0].EffectivePath(), "<Keyboard>/space");
}

TEST_F(ActionTest, EscapeTheTimeOutAndCancelLeaveTheBindingAlone) {
    BeginRebind();
    Set(keys[Key::Escape], true);
    BeginRebind();
    rebind->Cancel();
    BeginRebind();
    // With game time stopped, the time-out must still run on real time, or a rebind in a paused
    // game would not end.
    Time::SetScale(0);
    RunSeconds(Timeout - 0.1);
    // At 9.9 of 10 seconds only the first two rebinds have ended; 0.2 more passes the limit.
    EXPECT_EQ(outcomes.size(), 2u);
    RunSeconds(0.2);

    // No rebind is listening any more, so this key must change nothing.
    Set(keys[Key::Space], true);
    EXPECT_EQ(outcomes, std::vector(3, KeyRebind::Outcome::Cancelled));
    EXPECT_EQ(fire.Bindings()[0].EffectivePath(), "<Keyboard>/a");
}

} // namespace
} // namespace Wexmoral
