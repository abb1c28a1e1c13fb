/*
 * Checks the debug menu that panels register with and that five held fingers open on a phone. The
 * fixture starts the engine as a phone with the debug switch on and makes one panel as owner;
 * tests register actions for it, post touches and run time. Entries live as long as their owner,
 * and the menu object exists only while it has entries, so many checks look for objects by name.
 */
#include "ui/foundation/mobile_debug_menu.h"

#include "core/build_switches.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "support/engine_test.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

class MobileDebugMenuTest : public EngineTest {
protected:
    // The phone option takes hold at the restart, and the owner is created after it so that it
    // belongs to the new world.
    MobileDebugMenuTest() {
        options.phone = true;
        RestartEngine();
        Core::buildSwitches.debug = true;
        owner = &SceneObject::Create("Panel");
    }
    ~MobileDebugMenuTest() override { Core::buildSwitches = {}; }

    static SceneObject* Menu() { return World::Find("MobileDebugMenu2D", Search::IncludeInactive); }
    static Button* Action(const std::string& id) {
        SceneObject* object = World::Find("Action_" + id, Search::IncludeInactive);
        return object ? object->Get<Button>() : nullptr;
    }
    // Looks for active objects only, so a menu that exists but is closed does not count.
    static bool Open() { return World::Find("Actions") && World::Find("DebugLauncher"); }

    // Puts down the given number of fingers, starting at index from. They spread along the
    // diagonal, from 0.1 of the screen for finger 0 to 0.7 for finger 4; Fingers(1, 4) adds just
    // the fifth.
    static void Fingers(int down, int from = 0) {
        for (int finger = from; finger < from + down; ++finger)
            Input::Get().PostTouchBegin(finger, Screen::Size() * (0.1f + 0.15f * static_cast<float>(finger)));
    }
    static void Lift(int finger) { Input::Get().PostTouchEnd(finger, Screen::Size() * 0.5f); }

    SceneObject* owner = nullptr;
    int toggles = 0;
};

TEST_F(MobileDebugMenuTest, ShowsNothingWithoutTheSwitchOrOffAPhone) {
    for (const bool phone : {true, false}) {
        options.phone = phone;
        RestartEngine();
        // One condition is missing in each round: first a phone without the switch, then the
        // switch without a phone.
        Core::buildSwitches.debug = !phone;
        SceneObject& panel = SceneObject::Create("Panel");
        MobileDebugMenu2D::Register("map", "地图测试", panel, [] {});
        Fingers(5);
        RunSeconds(2);
        EXPECT_FALSE(Menu());
        EXPECT_FALSE(MobileDebugMenu2D::IsHiddenGestureActive());
    }
}

TEST_F(MobileDebugMenuTest, KeepsOneButtonAnIdAndGoesWithItsLastEntry) {
    SceneObject& other = SceneObject::Create("Other");
    MobileDebugMenu2D::Register("map", "old", *owner, [] {});
    MobileDebugMenu2D::Register("visual", "视觉调试", other, [] {});
    // The same id again replaces the text and keeps the place: "map" stays first at 82, with
    // "visual" 56 further on at 138.
    MobileDebugMenu2D::Register("map", "地图测试", *owner, [this] { ++toggles; });
    // An entry with an empty function gets no button.
    MobileDebugMenu2D::Register("none", "no toggle", *owner, {});
    RunFrames();

    ASSERT_TRUE(Action("map"));
    EXPECT_EQ(World::FindAll<Button>(Search::IncludeInactive).size(), 3u); // the launcher and two actions
    EXPECT_EQ(Widgets::LabelOf(*Action("map")).text, "地图测试");
    EXPECT_VEC_NEAR(Action("map")->Layout().AnchoredPosition(), Vec2(20, 82), 1e-4f);
    EXPECT_VEC_NEAR(Action("visual")->Layout().AnchoredPosition(), Vec2(20, 138), 1e-4f);
    EXPECT_FALSE(Action("none"));

    // The panel that goes takes its button within a frame; the last one takes the menu.
    other.Destroy();
    RunFrames(2);
    EXPECT_FALSE(Action("visual"));
    EXPECT_TRUE(Action("map"));
    MobileDebugMenu2D::Unregister(*owner);
    RunFrames();
    EXPECT_FALSE(Menu());

    // One that registers at once gets a fresh menu.
    MobileDebugMenu2D::Register("map", "地图测试", *owner, [] {});
    RunFrames();
    EXPECT_TRUE(Action("map"));
}

TEST_F(MobileDebugMenuTest, FiveFingersHeldOpenTheMenuOnce) {
    MobileDebugMenu2D::Register("map", "地图测试", *owner, [this] { ++toggles; });
    RunFrames();
    EXPECT_FALSE(Open());

    // Four fingers are not the gesture, and lifting one resets the hold.
    Fingers(4);
    RunSeconds(2);
    EXPECT_FALSE(MobileDebugMenu2D::IsHiddenGestureActive());
    Fingers(1, 4);
    RunSeconds(1);
    // The gesture counts as active from the time the fifth finger is down, before the menu opens.
    EXPECT_TRUE(MobileDebugMenu2D::IsHiddenGestureActive());
    Lift(4);
    RunFrames(2);
    EXPECT_FALSE(MobileDebugMenu2D::IsHiddenGestureActive());
    Fingers(1, 4);
    // The fingers have now been held for two seconds in all, but only one since the fifth
    // returned, so the menu stays shut. It opens between 1 and 1.55 seconds of unbroken hold.
    RunSeconds(1);
    EXPECT_FALSE(Open());
    RunSeconds(0.55);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Widgets::LabelOf(*World::Find("DebugLauncher")->Get<Button>()).text, "收起");

    // Closed while the hand stays down, it does not open again.
    World::Find("DebugLauncher")->Get<Button>()->Press();
    // Longer than a full hold: the fingers must be lifted before they can open the menu again.
    RunSeconds(2);
    EXPECT_FALSE(Open());
    for (int finger = 0; finger < 5; ++finger) Lift(finger);
    RunFrames(2);
    EXPECT_FALSE(MobileDebugMenu2D::IsHiddenGestureActive());

    // An action toggles its panel and closes the menu.
    Fingers(5);
    RunSeconds(1.6);
    ASSERT_TRUE(Open());
    Action("map")->Press();
    RunFrames();
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(Open());
    // The launcher is inactive once the menu is closed, so the search includes inactive objects.
    // Its label is back from "收起" to "调试".
    EXPECT_EQ(Widgets::LabelOf(*World::Find("DebugLauncher", Search::IncludeInactive)->Get<Button>()).text, "调试");
}

TEST_F(MobileDebugMenuTest, TheMenuThatGoesDuringTheHoldGivesTheFingersBack) {
    MobileDebugMenu2D::Register("map", "地图测试", *owner, [] {});
    Fingers(5);
    // Half a second is too short to open the menu, so the owner goes in the middle of the hold.
    RunSeconds(0.5);
    ASSERT_TRUE(MobileDebugMenu2D::IsHiddenGestureActive());
    owner->Destroy();
    RunFrames(3);
    EXPECT_FALSE(Menu());
    // No finger was lifted. If the gesture stayed active without a menu, nothing would be left to
    // end it.
    EXPECT_FALSE(MobileDebugMenu2D::IsHiddenGestureActive());
}

} // namespace
} // namespace Wexmoral::UI
