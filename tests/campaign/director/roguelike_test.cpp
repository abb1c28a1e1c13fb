/*
 * Runs the roguelike mode through the director and its upgrade picker. OpenRun seeds a run and
 * enters the arena, which stops in State::Upgrade; Pick presses a card, and the tests compare the
 * run's stored state with the gun, the status label and the flow state. They also cover the ways
 * out of a stage: a win, a loss, a restart and Escape. The run's state is kept outside the
 * fixture, so OpenRun resets it first.
 */
#include "campaign/screens/roguelike_upgrade_ui.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "core/progress/roguelike_run_config.h"
#include "director_test.h"
#include "engine/scene/time.h"
#include "engine/ui/label.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {
namespace {

namespace Run = Core::RoguelikeRunConfig;
using Core::CampaignAttachmentSlot;

/// A roguelike run in the arena, as the home page's button would start it.
class RoguelikeDirectorTest : public DirectorTest {
protected:
    // The seed and the mode are set before EnterArena, so that the arena opens as a roguelike run
    // and halts at its first pick. Resetting first keeps an earlier test's upgrades out of this
    // one.
    void OpenRun(int seed) {
        Select(1, 1);
        Run::ResetRuntimeState();
        Run::StartNewRun(seed);
        Core::GameConfig::SetMode(Core::GameMode::Roguelike);
        EnterArena();
        ASSERT_TRUE(Reaches(State::Upgrade));
    }

    // The picker is looked up among inactive objects too, since the tests also ask it whether it
    // is hidden.
    static RoguelikeUpgradeUi2D& Picker() {
        return *Ref(World::FindFirst<RoguelikeUpgradeUi2D>(Search::IncludeInactive));
    }
    static std::string RunStatus() { return Ref(World::Find("RunStatus"))->Get<Label>()->text; }

    // Cards are numbered from 1, while the list of offers counts from 0: Pick(2) presses Choice_2,
    // which is offers[1].
    void Pick(int card) {
        Press(fmt::format("Choice_{}", card), 0.5);
        RunFrames();
    }
};

TEST_F(RoguelikeDirectorTest, EachStageWaitsForItsPickAndStartsWithTheRunsGun) {
    OpenRun(21);
    EXPECT_EQ(Director().ActiveCampaignChapter(), 0);
    EXPECT_EQ(Director().MaxLevel(), 10);
    EXPECT_TRUE(Picker().IsVisible());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(RunStatus(), "UPGRADES 0/9  ·  HP 1/1");

    // Read before the pick, while these are still the offers on the cards.
    const auto offers = Run::GetUpgradeChoices();
    Pick(2);
    EXPECT_FALSE(Picker().IsVisible());
    EXPECT_EQ(Run::GetEquipped(CampaignAttachmentSlot::Module), offers[1].attachment);
    // The run files this attachment under Module, but the gun carries it in its Optic slot, so the
    // kind is converted before comparing.
    EXPECT_EQ(Player().Object().Get<PowerupInventory2D>()->GetMountedPowerup(AttachmentSlot2D::Optic),
              AttachmentKinds::TryConvertCampaignAttachment(offers[1].attachment));
    EXPECT_EQ(RunStatus(), "UPGRADES 1/9  ·  HP 1/1");
    UI::GameLocalization::SetLanguage(UI::GameLanguage::French);
    // The label has to follow a language change without another pick. The arguments are 1 upgrade
    // of 9 and 1 health of 1.
    EXPECT_EQ(RunStatus(), UI::GameLocalization::Format("rogue.progress", 1, 9, 1, 1));
    UI::GameLocalization::SetLanguage(UI::GameLanguage::English);
    ASSERT_NO_FATAL_FAILURE(Start());

    // A win slides on to stage 2, whose pick comes before its start.
    const Ref<GunPlayer2D> player = &Player();
    DefeatEnemies();
    ASSERT_NO_FATAL_FAILURE(Continue());
    ASSERT_TRUE(Reaches(State::Upgrade));
    EXPECT_EQ(Director().CurrentLevel(), 2);
    EXPECT_EQ(&Player(), player.Get()) << "the winner is kept";
    EXPECT_EQ(Run::BestStageReached(), 2);
    EXPECT_EQ(Picker().ShownStage(), 2);
    EXPECT_FALSE(Director().AwaitingStartInput());
}

TEST_F(RoguelikeDirectorTest, AStaleCardIsRefusedAndEveryPickOwedIsOffered) {
    OpenRun(5);
    Run::SetCurrentStage(2); // behind the picker's back: two picks are owed now
    // The card on screen belongs to stage 1 while the run is at stage 2, so the press is refused
    // and takes nothing. The picker then shows stage 2, and the same press counts.
    Pick(1);
    EXPECT_EQ(TakeLogged("Rejected a stale roguelike upgrade choice."), 1);
    EXPECT_EQ(Run::UpgradeCount(), 0);
    EXPECT_TRUE(Picker().IsVisible());
    EXPECT_EQ(Picker().ShownStage(), 2);

    Pick(1);
    EXPECT_EQ(Run::UpgradeCount(), 1);
    // One of the two owed picks is made, so the picker stays up and the flow stays in Upgrade. The
    // start gate opens after the second.
    EXPECT_TRUE(Picker().IsVisible());
    EXPECT_EQ(Director().FlowState(), State::Upgrade);
    Pick(3);
    EXPECT_EQ(Run::UpgradeCount(), 2);
    EXPECT_FALSE(Picker().IsVisible());
    EXPECT_TRUE(RunUntil([] { return Director().AwaitingStartInput(); }));
}

TEST_F(RoguelikeDirectorTest, ALossOrARestartBeginsANewRunAtStageOne) {
    OpenRun(8);
    Pick(3);
    ASSERT_NO_FATAL_FAILURE(Start());
    const int firstSeed = Run::Seed();
    Defeat(Player());
    ASSERT_NO_FATAL_FAILURE(Continue());
    ASSERT_TRUE(Reaches(State::Upgrade));
    // A changed seed shows that this is a new run, not the old one put back to stage 1.
    EXPECT_NE(Run::Seed(), firstSeed);
    EXPECT_EQ(Run::UpgradeCount(), 0);
    EXPECT_EQ(Director().CurrentLevel(), 1);

    Pick(1);
    ASSERT_NO_FATAL_FAILURE(Start());
    // Taken again because the loss has already changed the seed. Comparing with firstSeed would
    // not show that the restart drew another.
    const int secondSeed = Run::Seed();
    Press("PauseButton", 0.3);
    ASSERT_TRUE(Reaches(State::Paused));
    Press("Restart");
    ASSERT_TRUE(Reaches(State::Upgrade));
    EXPECT_NE(Run::Seed(), secondSeed);
    EXPECT_EQ(Run::UpgradeCount(), 0);
}

TEST_F(RoguelikeDirectorTest, EscapeOnThePickerLeavesTheRun) {
    OpenRun(13);
    RunSeconds(0.5);
    Tap(Key::Escape);
    ASSERT_TRUE(ReachesMenu());
    EXPECT_FALSE(Run::IsActive());
    EXPECT_EQ(Core::GameConfig::Mode(), Core::GameMode::Roguelike) << "the menu decides the next mode";
}

} // namespace
} // namespace Wexmoral::TwoD
