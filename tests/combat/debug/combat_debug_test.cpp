/*
 * Checks the combat debug aids: the fire model button on F8, the collider outlines on F7 and the
 * drawn range of the repulsor. They depend on the global debug switch, which a test turns on
 * before it creates guns or instances. One test leaves it off and expects none of the aids to
 * appear. The others check labels, geometry and lifetime, including what happens across scene
 * changes.
 */
#include "../combat_test.h"
#include "combat/debug/game_feel_debug.h"
#include "combat/debug/repulsor_range_debug.h"
#include "combat/debug/weapon_collider_debug.h"
#include "combat/fighter/game_feel.h"
#include "core/build_switches.h"
#include "core/startup/scene_names.h"
#include "support/engine_test.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {
namespace {

class CombatDebug : public CombatTest {
protected:
    // The switches are global, so they return to their defaults here. A destructor does this even
    // when an assertion has ended the test early.
    ~CombatDebug() override { Core::buildSwitches = {}; }

    // Includes inactive objects, so a hidden button is still found, and null means that none was
    // created. FeelLabel dereferences the result and needs a button to exist.
    static GameFeelDebug2D* FeelButton() { return World::FindFirst<GameFeelDebug2D>(Search::IncludeInactive); }
    static const std::string& FeelLabel() { return UI::Widgets::LabelOf(*FeelButton()->Object().Get<Button>()).text; }
};

TEST_F(CombatDebug, TheShippedGameHasNoneOfThem) {
    GunPlayer2D& gun = AddGun();
    // With the switch off, the usual ways in are tried one after another: asking for the instance,
    // asking for the range, and both keys.
    WeaponColliderDebug2D::EnsureInstance();
    gun.Weapon().ActivateRepulsor(3);
    gun.Weapon().SetRepulsorDebugRangeVisible(true);
    TapKey(Key::F7);
    TapKey(Key::F8);

    EXPECT_FALSE(FeelButton());
    EXPECT_FALSE(World::FindFirst<WeaponColliderDebug2D>(Search::IncludeInactive));
    EXPECT_FALSE(World::FindFirst<RepulsorRangeDebug2D>(Search::IncludeInactive));
    EXPECT_FALSE(gun.Weapon().DebugRepulsorRangeVisible());
    EXPECT_EQ(GameFeel2D::Mode(), GameFeelMode2D::PureRecoilCharge);
}

TEST_F(CombatDebug, TheFireModelButtonNamesAndCyclesTheModel) {
    // Set before the first gun, because the button arrives with the guns. The second gun must
    // share it and not add another.
    Core::buildSwitches.debug = true;
    AddGun();
    AddGun();
    RunSeconds(0.6); // past its intro
    EXPECT_EQ(World::FindAll<GameFeelDebug2D>(Search::IncludeInactive).size(), 1u);
    EXPECT_EQ(FeelLabel(), "F8  手感：纯后坐 / 蓄力释放");

    // The key and the button step through the same cycle: charged, instant, assisted, then charged
    // again.
    TapKey(Key::F8);
    EXPECT_EQ(GameFeel2D::Mode(), GameFeelMode2D::PureRecoilInstant);
    EXPECT_EQ(FeelLabel(), "F8  手感：纯后坐 / 按下即射");
    FeelButton()->Object().Get<Button>()->Press();
    EXPECT_EQ(GameFeel2D::Mode(), GameFeelMode2D::AssistedRelease);
    EXPECT_EQ(FeelLabel(), "F8  手感：原辅助 / 松开发射");

    // Hidden during a level's intro, it also leaves F8 alone; it comes back with the model of the moment.
    GameFeelDebug2D::SetPresentationVisible(false, false);
    TapKey(Key::F8);
    EXPECT_FALSE(FeelButton()->Object().ActiveSelf());
    EXPECT_EQ(GameFeel2D::Mode(), GameFeelMode2D::AssistedRelease);
    // The model changes behind the hidden button's back, so showing it again has to rebuild the
    // label and not bring back the old one.
    GameFeel2D::CycleMode();
    GameFeelDebug2D::SetPresentationVisible(true, true);
    EXPECT_TRUE(FeelButton()->Object().ActiveSelf());
    EXPECT_EQ(FeelLabel(), "F8  手感：纯后坐 / 蓄力释放");
}

TEST_F(CombatDebug, TheFireModelButtonJoinsTheScenesOwnCanvas) {
    Core::buildSwitches.debug = true;
    // A panel's canvas under its own object, drawn above the pause menu, comes first and is passed over.
    SceneObject& panel = SceneObject::Create("TuningPanel");
    UI::Widgets::CreateScreenCanvas("TuningCanvas", 95, &panel);
    const Canvas& hud = UI::Widgets::CreateScreenCanvas("HudCanvas", 50);
    // Both canvases exist by now, as the button chooses its canvas when the gun brings it into the
    // scene.
    AddGun();
    EXPECT_EQ(FeelButton()->Object().GetInParents<Canvas>(), &hud);
}

TEST_F(CombatDebug, TheColliderOutlineFollowsItsCollider) {
    SceneObject& part = SceneObject::Create("Part");
    part.SetPosition({2, 1});
    part.SetLocalRotation(90);
    part.SetLocalScale({2, 1});
    auto& box = part.Add<BoxCollider>(Vec2{1, 0.5f});
    box.SetOffset({0.5f, 0});
    const auto outlines = WeaponColliderDebug2D::WorldOutlines(box);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    // Local (0, -0.25), scaled to (0, -0.25), turned a quarter to (0.25, 0), moved to the object.
    EXPECT_VEC_NEAR(outlines[0][0], Vec2(2.25f, 1), 1e-5f);
    // The opposite corner: local (1, 0.25), scaled to (2, 0.25), turned to (-0.25, 2), moved by
    // (2, 1) to (1.75, 3).
    EXPECT_VEC_NEAR(outlines[0][2], Vec2(1.75f, 3), 1e-5f);

    const auto circle = WeaponColliderDebug2D::WorldOutlines(part.Add<CircleCollider>(0.5f));
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0].size(), 32u);
}

TEST_F(CombatDebug, TheColliderOutlineShowsOnlyInTheArena) {
    Core::buildSwitches.debug = true;
    WeaponColliderDebug2D::EnsureInstance();
    // The second call must find the first instance, or two outlines would answer the same key.
    WeaponColliderDebug2D::EnsureInstance();
    EXPECT_EQ(World::FindAll<WeaponColliderDebug2D>().size(), 1u);
    TapKey(Key::F7);
    EXPECT_FALSE(WeaponColliderDebug2D::Visible()) << "outside the arena";

    World::Get().SwitchScene(Core::ArenaSceneName, [] {});
    TapKey(Key::F7);
    EXPECT_TRUE(WeaponColliderDebug2D::Visible());
    // Leaving the arena switches the outline off, but the object that draws it stays alive, ready
    // for the next arena.
    World::Get().SwitchScene(Core::MainMenuSceneName, [] {});
    RunFrames();
    EXPECT_FALSE(WeaponColliderDebug2D::Visible());
    EXPECT_EQ(World::FindAll<WeaponColliderDebug2D>().size(), 1u) << "it outlives scenes";
}

TEST_F(CombatDebug, TheRepulsorConeStopsAtWallsAndKeepsTheLastSpray) {
    Core::buildSwitches.debug = true;
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({-4.5f, 0});
    // The wall is 0.3 thick around x = -4.5, so the face towards the gun lies at -4.65, where the
    // cone must be cut.
    wall.Add<BoxCollider>(Vec2{0.3f, 6});
    GunPlayer2D& gun = AddFloatingGun({-6, 0});
    Weapon2D& weapon = gun.Weapon();
    weapon.ActivateRepulsor(3);
    weapon.SetRepulsorDebugRangeVisible(true);
    RunFrames(2);

    const auto& range = *Ref(gun.Object().Get<RepulsorRangeDebug2D>());
    // Point 0 is the cone's origin and point 25 lies straight ahead. The size is asserted first
    // because the points are read by index.
    ASSERT_EQ(range.NominalSector().size(), 51u);
    const Vec2 origin = range.NominalSector().front();
    const float reach = weapon.RepulsorRangeForCharge(0, false, true);
    EXPECT_NEAR(Distance(origin, range.NominalSector()[25]), reach, 1e-4f) << "straight ahead";
    // The nominal sector ignores the wall and keeps its full reach, while the current one ends at
    // what it hits.
    EXPECT_NEAR(range.CurrentSector()[25].x, -4.65f, 1e-3f) << "cut at the wall's face";
    EXPECT_TRUE(range.LastShotSector().empty());

    PressFire(gun);
    EXPECT_EQ(range.LastShotSector().size(), 51u);
    // Disabling the weapon forgets the last spray. Hiding the range afterwards only disables the
    // component, so the reference to it stays valid.
    weapon.SetEnabled(false);
    EXPECT_TRUE(range.LastShotSector().empty());
    weapon.SetEnabled(true);
    weapon.SetRepulsorDebugRangeVisible(false);
    EXPECT_FALSE(range.Enabled());
}

} // namespace
} // namespace Wexmoral::TwoD
