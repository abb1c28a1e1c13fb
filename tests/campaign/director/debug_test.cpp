/*
 * Drives the campaign's debug panel through its own buttons and checks what it does to the running
 * level, the stored progress and the tuning flags; two further fixtures cover the switches for
 * pickups and for the portrait preview. A switch has to be set before the game starts, since
 * DirectorTest hands the switches over once, on the first Select. Jumps and restarts need a few
 * frames before their effect can be read.
 */
#include "campaign/screens/campaign_debug_panel.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/fighter/gun_feel_preset.h"
#include "combat/weapon/weapon.h"
#include "director_test.h"
#include "engine/ui/label.h"
#include "engine/ui/number_field.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/mobile_debug_menu.h"

namespace Wexmoral::TwoD {
namespace {

namespace Progress = Core::CampaignProgressService;
namespace Loadout = Core::CampaignLoadoutConfig;

/// A game built with the debug switch, in a level, with its panel open.
class CampaignDebugTest : public DirectorTest {
protected:
    CampaignDebugTest() { switches.debug = true; }

    void OpenPanel(int chapter, int level) {
        Open(chapter, level);
        Tap(Key::F1);
        // Before the first opening there may be no panel object at all, hence the null check.
        ASSERT_TRUE(RunUntil([] { return PanelObject() && PanelObject()->ActiveInHierarchy(); }));
        RunSeconds(0.3); // it takes input once it is open
    }

    // A closed panel stays in the scene but inactive, so a plain search would miss it.
    static SceneObject* PanelObject() { return World::Find("CampaignDebugPanel", Search::IncludeInactive); }
    static std::string Status() { return Ref(PanelObject()->FindChild("Status"))->Get<Label>()->text; }
    static std::string LabelOn(std::string_view button) {
        return Ref(World::Find(button))->FindChild("Label")->Get<Label>()->text;
    }
    void Type(std::string_view text) {
        Ref(World::Find("LevelInput"))->Get<NumberField>()->SetText(text);
        Press("JumpButton", 0.3);
        RunFrames(2);
    }
    // Shield charges count as well, so a hit that a shield takes still shows.
    static int Health() { return Player().Health().CurrentHealth() + Player().Health().ShieldCharges(); }
};

// Uses the plain fixture, so the debug switch keeps its default, and calls the director's
// shortcuts directly as well as trying F1.
TEST_F(DirectorTest, WithoutTheDebugSwitchNothingReachesTheShortcuts) {
    Play(1, 3);
    Tap(Key::F1);
    EXPECT_EQ(World::FindFirst<CampaignDebugPanel2D>(Search::IncludeInactive), nullptr);
    EXPECT_EQ(World::Find("CampaignDebugPanel", Search::IncludeInactive), nullptr);

    const int enemies = Director().RemainingEnemies();
    Director().DebugNextLevel();
    Director().DebugGoToLevel(1);
    Director().DebugDamagePlayer();
    Director().DebugSetRepulsorRangeVisible(true);
    // Gives a jump or a win that should have been refused time to show.
    RunFrames(3);
    EXPECT_EQ(Director().RemainingEnemies(), enemies);
    EXPECT_EQ(Director().CurrentLevel(), 3);
    EXPECT_EQ(Director().FlowState(), State::Playing);
    EXPECT_FALSE(Director().DebugRepulsorRangeVisible());
}

TEST_F(CampaignDebugTest, F1AndCloseToggleThePanel) {
    OpenPanel(1, 3);
    EXPECT_NE(Status().find("当前关卡: 003/9\n"), std::string::npos) << Status();
    EXPECT_EQ(Ref(World::Find("LevelInput"))->Get<NumberField>()->Text(), "3");
    Tap(Key::F1);
    EXPECT_TRUE(RunUntil([] { return !PanelObject()->ActiveInHierarchy(); }));
    Tap(Key::F1);
    ASSERT_TRUE(RunUntil([] { return PanelObject()->ActiveInHierarchy(); }));
    RunSeconds(0.3);
    // Looked up under the panel, since Press searches the whole scene for the name.
    Ref(PanelObject()->FindChild("Close"))->Get<Button>()->Press();
    EXPECT_TRUE(RunUntil([] { return !PanelObject()->ActiveInHierarchy(); }));
}

TEST_F(CampaignDebugTest, JumpsToTheTypedLevelWithinTheChapterAndRecordsNoProgress) {
    OpenPanel(1, 3);
    // Text without a number leaves the level alone, while a number out of range is brought into 1
    // to 9: 99 gives 9 and 0 gives 1.
    for (const char* typed : {"", "abc"}) {
        Type(typed);
        EXPECT_EQ(Director().CurrentLevel(), 3) << typed;
    }
    Type("6");
    EXPECT_EQ(Director().CurrentLevel(), 6);
    Type("99");
    EXPECT_EQ(Director().CurrentLevel(), 9);
    Type("0");
    EXPECT_EQ(Director().CurrentLevel(), 1);

    Type("5");
    Start();
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(RunUntil([] { return Director().CurrentLevel() == 6; }));
    // Level 5 was won and 6 reached, but after a jump neither counts, so the 3 from opening the
    // level stands.
    EXPECT_EQ(Progress::HighestLevel(1), 3);
}

TEST_F(CampaignDebugTest, NextWinsTheLevelOnceAndRestartHeals) {
    OpenPanel(1, 3);
    // Straight from the wait for the start press.
    Press("NextButton", 0.3);
    ASSERT_TRUE(Reaches(State::Result));
    EXPECT_EQ(Director().RemainingEnemies(), 0);
    EXPECT_TRUE(Player().Health().IsInvincible());

    // A second press during the result must neither win again nor skip a level: the highest level
    // below is 4, not 5.
    Press("NextButton", 0.1);
    RunFrames(3);
    EXPECT_EQ(Director().FlowState(), State::Result);
    SetFire(true);
    SetFire(false);
    ASSERT_TRUE(RunUntil([] { return Director().CurrentLevel() == 4 && Director().AwaitingStartInput(); }));
    EXPECT_EQ(Progress::HighestLevel(1), 4);

    Start();
    const int full = Health();
    Press("DamagePlayerButton", 0.3);
    Press("DamagePlayerButton", 0.1);
    EXPECT_EQ(Health(), full - 2);
    const int enemies = Director().RemainingEnemies();
    // One enemy fewer makes the restart visible: the count is full again once the level has been
    // rebuilt.
    Defeat(*Enemies().front());
    Press("RestartButton", 0.1);
    RunFrames(3);
    EXPECT_EQ(Director().CurrentLevel(), 4);
    EXPECT_EQ(Director().RemainingEnemies(), enemies);
    EXPECT_EQ(Health(), full);
}

TEST_F(CampaignDebugTest, GivesAnyAttachmentToThePlayer) {
    OpenPanel(1, 3);
    Start();
    const auto& inventory = *Player().Object().Get<PowerupInventory2D>();
    for (const auto& [name, type] :
         {std::pair{"Give_Shotgun", PowerupType2D::Shotgun}, std::pair{"Give_Echo", PowerupType2D::Echo},
          std::pair{"Give_AdvancedShield", PowerupType2D::AdvancedShield}}) {
        Press(name, 0.1);
        // Lets the attachment be mounted before the inventory is asked for it.
        RunFrames();
        EXPECT_NE(inventory.GetMountedAttachment(type), nullptr) << name;
    }
}

TEST_F(CampaignDebugTest, UnlocksAndResetsProgress) {
    OpenPanel(1, 3);
    Press("UnlockAllLevelsButton", 0.3);
    EXPECT_EQ(Progress::HighestLevel(1), 9);
    EXPECT_NE(Status().find("最高到达: 009\n"), std::string::npos) << Status();
    Press("UnlockAllAttachmentsButton", 0.1);
    // Laser stands for the whole set here; the reset below locks it again.
    EXPECT_TRUE(Loadout::IsUnlocked(Core::CampaignAttachmentType::Laser));

    Start();
    const int enemies = Director().RemainingEnemies();
    Defeat(*Enemies().front());
    Press("ResetProgressButton", 0.1);
    // Progress drops to 1 even though level 3 is being played.
    EXPECT_EQ(Progress::HighestLevel(1), 1);
    EXPECT_FALSE(Loadout::IsUnlocked(Core::CampaignAttachmentType::Laser));
    RunFrames(3);
    EXPECT_EQ(Director().RemainingEnemies(), enemies) << "the level is built again";
}

TEST_F(CampaignDebugTest, TheTuningTogglesShowTheirStateAndEndWithThePanel) {
    OpenPanel(1, 3);
    Press("EveryShotSlowMotionButton", 0.3);
    Press("RepulsorRangeButton", 0.1);
    Press("GunFeel3", 0.1);
    RunFrames();
    EXPECT_TRUE(SlowMotion2D::DebugForceEveryPlayerShot());
    EXPECT_TRUE(Player().Weapon().DebugRepulsorRangeVisible());
    EXPECT_EQ(GunFeelPresetRuntime2D::Current(), GunFeelPreset2D::Weighty);
    EXPECT_EQ(LabelOn("EveryShotSlowMotionButton"), "每枪慢动作：开");
    EXPECT_EQ(LabelOn("RepulsorRangeButton"), "冲击范围：开");

    // The next level's gun takes the range sector over.
    Press("RestartButton", 0.1);
    RunFrames(3);
    EXPECT_TRUE(Player().Weapon().DebugRepulsorRangeVisible());

    // The slow motion flag is static and would outlast the panel, so the panel has to clear it as
    // it goes.
    Ref(World::FindFirst<CampaignDebugPanel2D>())->DestroyComponent();
    RunFrames();
    EXPECT_FALSE(SlowMotion2D::DebugForceEveryPlayerShot());
    EXPECT_FALSE(Player().Weapon().DebugRepulsorRangeVisible());
}

TEST_F(CampaignDebugTest, ThePhoneMenuListsThePanel) {
    // Restarts the engine, so it has to come before Open starts the game.
    UsePhone();
    Open(1, 3);
    ASSERT_NE(World::Find("Action_campaign", Search::IncludeInactive), nullptr);
    // The hidden gesture: five fingers, held.
    for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchBegin(finger, {60.0f + 50 * finger, 400});
    // A tenth of a second over the hold time, with the fingers still down; they lift before the
    // menu entry is pressed.
    RunSeconds(UI::MobileDebugMenu2D::GestureHoldSeconds + 0.1);
    for (int finger = 0; finger < 5; ++finger) Input::Get().PostTouchEnd(finger, {60.0f + 50 * finger, 400});
    Press("Action_campaign", 0.3);
    EXPECT_TRUE(RunUntil([] { return PanelObject() && PanelObject()->ActiveInHierarchy(); }));
}

TEST_F(CampaignDebugTest, TheStatusCountsAgainstTheChapterBeingPlayed) {
    // Chapter two has 10 levels against chapter one's 9, so a total taken from the wrong chapter
    // would show.
    OpenPanel(2, 5);
    EXPECT_NE(Status().find("当前关卡: 005/10\n"), std::string::npos) << Status();
    // Select stores progress up to the chosen level, hence 5.
    EXPECT_NE(Status().find("最高到达: 005\n"), std::string::npos) << Status();
}

} // namespace
} // namespace Wexmoral::TwoD

namespace Wexmoral::TwoD {
namespace {

class CampaignPickupsTest : public DirectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CampaignPickupsTest, DropOnlyWhereTheBuildSwitchesThemOn) {
    switches.campaignPickups = GetParam();
    Play(2, 3);
    // With both sides invincible the fight can go on for the full 30 s, and no result cuts the
    // wait short.
    Player().Health().SetInvincible(true);
    for (GunPlayer2D* enemy : Enemies()) enemy->Health().SetInvincible(true);
    EXPECT_EQ(Player().Object().Get<PowerupInventory2D>()->CanReceivePowerupPickups(), GetParam());
    // RunUntil tells whether the condition came true in time: with the switch off, 30 s must pass
    // without a pickup.
    EXPECT_EQ(RunUntil([] { return World::FindFirst<PowerupPickup2D>() != nullptr; }, 30), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Switch, CampaignPickupsTest, ::testing::Bool());

} // namespace
} // namespace Wexmoral::TwoD

namespace Wexmoral::TwoD {
namespace {

/// A build that previews chapter one's first eight levels in portrait.
class PortraitPreviewTest : public DirectorTest {
protected:
    PortraitPreviewTest() { switches.portraitPreview = true; }
};

TEST_F(PortraitPreviewTest, ChapterOneEndsAtItsEighthLevel) {
    Play(1, 7);
    const auto hudShows = [](std::string_view part) {
        return std::ranges::any_of(World::FindAll<Label>(),
                                   [&](const Label* label) { return label->text.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(hudShows("7/8")) << "the HUD counts the levels that the preview has";
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(RunUntil([] { return Director().CurrentLevel() == 8; }));

    Start();
    DefeatEnemies();
    Continue();
    // Chapter one has 9 levels, but here the win at 8 leads to the menu, with 8 still selected.
    EXPECT_TRUE(ReachesMenu());
    EXPECT_EQ(Core::GameConfig::SelectedCampaignLevel(), 8);
}

TEST_F(PortraitPreviewTest, TheSecondLevelOpensNoVersus) {
    Play(1, 2);
    DefeatEnemies();
    Continue();
    // In the full game this win leads to the menu with the versus notice; the preview goes
    // straight on to level 3.
    EXPECT_TRUE(RunUntil([] { return Director().CurrentLevel() == 3 && Director().AwaitingStartInput(); }));
    EXPECT_FALSE(Core::GameConfig::ShowMultiplayerUnlockOnMainMenu());
}

} // namespace
} // namespace Wexmoral::TwoD
