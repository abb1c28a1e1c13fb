/*
 * Checks the saved campaign progress, the attachments it unlocks and the rules of a roguelike run.
 * Campaign and loadout state goes through Preferences, so those tests write raw keys, read through
 * the services and call Crash to see that the result was really stored. A run lives in memory:
 * StartNewRun sets the seed, SetCurrentStage moves it, GetUpgradeChoices makes the offers and
 * TryApplyUpgrade takes one. Only the best stage is saved. Loops over many seeds stand in for
 * single examples where the offers are random.
 */
#include "core/progress/campaign_level_sequence.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/progress/roguelike_run_config.h"
#include "store_test.h"

namespace Wexmoral::Core {
namespace {

using namespace CampaignLoadoutConfig;
using enum CampaignAttachmentType;
using enum CampaignAttachmentSlot;
namespace Saved = CampaignProgressService;

using Progress = StoreTest;
using Loadout = StoreTest;
/// The run lives in memory, so each test starts from the state of a fresh launch.
class Roguelike : public StoreTest {
protected:
    Roguelike() { RoguelikeRunConfig::ResetRuntimeState(); }
};
using Gun = std::vector<CampaignAttachmentType>;

// Gives the slots in the order of the expected lists below, and reading them is also what sets off
// the repair of an old save.
Gun Equipped() {
    return {GetEquipped(Underbarrel), GetEquipped(Module), GetEquipped(Magazine)};
}

TEST_F(Progress, OldSavesMigrateOnce) {
    // The old 7 counted source levels. Chapter 1 no longer has source level 3, so it becomes level
    // 6. The 99 is cut to the 11 levels of chapter 3.
    Preferences::SetInt("Wexmoral.ChapterCampaign.HighestLevel", 7);
    Preferences::SetInt("Wexmoral.ChapterCampaign.SecondChapterCompleted", 1);
    Preferences::SetInt("Wexmoral.ChapterCampaign.ChapterThreeHighestLevel", 99);
    // The second round starts from the migrated save; a migration that ran again would lower the 6
    // once more.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(Saved::HighestLevel(1), 6);
        EXPECT_EQ(Saved::HighestLevel(2), 10);
        EXPECT_EQ(Saved::HighestLevel(3), 11);
        EXPECT_EQ(Saved::UnlockedChapterCount(), 1);
        Crash();
    }
    EXPECT_EQ(CampaignLevelSequence::GetSourceLevelNumber(4, 8), 10);
    EXPECT_EQ(CampaignLevelSequence::GetLevelNumberForSource(1, 3), 0);
    EXPECT_THROW(CampaignLevelSequence::GetSourceLevelNumber(1, 10), std::invalid_argument);
}

TEST_F(Progress, OnlyRisesAndOnlyInUnlockedChapters) {
    MarkLevelReached(1, 2);
    EXPECT_FALSE(Saved::IsLocalMultiplayerUnlocked());
    MarkLevelReached(1, 3);
    EXPECT_TRUE(Saved::IsLocalMultiplayerUnlocked());
    // Chapter 2 is still locked, so its mark is ignored and its highest level stays 1. In chapter
    // 1 the 50 is cut to 9, and the later 4 cannot lower it.
    MarkLevelReached(2, 5);
    MarkLevelReached(1, 50);
    MarkLevelReached(1, 4);
    Crash();
    EXPECT_EQ(Saved::HighestLevel(1), 9);
    EXPECT_EQ(Saved::HighestLevel(2), 1);
}

TEST_F(Loadout, EachChapterFitsItsRewardOnce) {
    // Neither call has an effect yet: the bayonet is locked, and chapter 2 cannot be completed
    // before chapter 1.
    Equip(Underbarrel, Bayonet);
    MarkChapterTwoCompleted();
    EXPECT_EQ(Equipped(), (Gun{None, None, None}));
    // The loadout after each chapter. The reward is fitted at once, and the fourth,
    // AdvancedShield, takes the module slot from Traction.
    const Gun after[] = {{Bayonet, None, None},
                         {Bayonet, Traction, None},
                         {Bayonet, Traction, RapidFire},
                         {Bayonet, AdvancedShield, RapidFire}};
    for (int chapter = 1; chapter <= 4; ++chapter) {
        EXPECT_FALSE(IsUnlocked(GetAttachmentsInUnlockOrder()[chapter - 1].type));
        CompleteChapter(chapter);
        Crash();
        EXPECT_EQ(Equipped(), after[chapter - 1]);
        EXPECT_TRUE(IsUnlocked(GetAttachmentsInUnlockOrder()[chapter - 1].type));
    }
    MarkCampaignCompleted();
    EXPECT_EQ(Equipped(), after[3]);
    EXPECT_FALSE(IsUnlocked(Laser));

    // Chapter 3 ends at level 11, so 12 is refused. Level 4 leaves two chapters completed, which
    // also takes RapidFire off again.
    EXPECT_FALSE(SetProgressForDebug(3, 12));
    EXPECT_TRUE(SetProgressForDebug(3, 4));
    EXPECT_EQ(Equipped(), after[1]);
    EXPECT_EQ(Saved::HighestLevel(3), 4);
}

TEST_F(Loadout, OldAndBadSavesAreRepaired) {
    // The version decides how a number is read: a saved 1 in the first slot turns into 5 under
    // versions 0 and 1 but stays 1 under version 2. A -1 is an empty slot.
    const struct {
        int version;
        std::vector<int> saved, repaired;
    } cases[] = {
        {0, {1, 3, 9}, {5, 9, -1}},   {0, {-1, 7, 9}, {-1, 7, -1}}, {1, {1, -1, 9}, {5, -1, -1}},
        {2, {6, 4, 11}, {6, -1, -1}}, {2, {1, 4, 13}, {1, 4, -1}},  {2, {42, 8, 5}, {42, -1, -1}},
    };
    const std::string keys[] = {"Wexmoral.CampaignLoadout.Underbarrel", "Wexmoral.CampaignLoadout.Module",
                                "Wexmoral.CampaignLoadout.Magazine"};
    MarkCampaignCompleted();
    for (const auto& test : cases) {
        Preferences::SetInt(SchemaVersionKey, test.version);
        for (int i = 0; i < 3; ++i) Preferences::SetInt(keys[i], test.saved[i]);
        // Called for its effect only, since the repair happens on reading. After Crash the keys
        // must hold the repaired numbers.
        Equipped();
        Crash();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Preferences::GetInt(keys[i]), test.repaired[i]) << &test - cases;
    }
    // The last case left 42 in this slot. The unknown number stays in the save but reads as None.
    EXPECT_EQ(GetEquipped(Underbarrel), None);
    EXPECT_EQ(GetEquipped(Overbarrel), None);
    EXPECT_FALSE(Preferences::Has(SlotKey(Overbarrel))) << "reading an empty slot writes nothing";
}

TEST_F(Loadout, TheNewAttachmentWinsAConflict) {
    UnlockAllForDebug();
    EXPECT_FALSE(IsUnlocked(Laser));
    buildSwitches.debug = true;
    // Each step lists the whole gun after one more attachment. Afterburn pushes out Laser,
    // Repulsor pushes out Afterburn, HeavyCore fits beside Repulsor, and Echo then pushes out
    // Repulsor but keeps HeavyCore.
    const std::pair<CampaignAttachmentType, Gun> steps[] = {
        {Laser, {None, Laser, None}},       {Afterburn, {None, None, Afterburn}},
        {Repulsor, {Repulsor, None, None}}, {HeavyCore, {Repulsor, None, HeavyCore}},
        {Echo, {None, Echo, HeavyCore}},
    };
    for (const auto& [type, gun] : steps) {
        Equip(TryGetInfo(type)->slot, type);
        EXPECT_EQ(Equipped(), gun) << NameOf(type);
    }
}

TEST_F(Roguelike, EveryRunOffersThreeLegalUpgradesAtEveryStage) {
    namespace Rules = RoguelikeRunConfig;
    for (int seed = 1; seed <= 300; ++seed) {
        Rules::StartNewRun(seed);
        for (int stage = 1; stage <= 9; ++stage) {
            Rules::SetCurrentStage(stage);
            const auto offers = Rules::GetUpgradeChoices();
            ASSERT_EQ(offers.size(), 3u);
            for (const RoguelikeUpgradeChoice& offer : offers) {
                ASSERT_EQ(std::count(offers.begin(), offers.end(), offer), 1);
                // Attachments come at stages 1, 4 and 7, and the stages between them offer ranks.
                ASSERT_EQ(offer.attachment != None, stage % 3 == 1);
                ASSERT_LE(offer.rankAfterSelection, Rules::MaxRank(offer.kind));
                ASSERT_TRUE(offer.attachment != Laser && offer.attachment != Repulsor);
                ASSERT_FALSE(offer.kind == RoguelikeUpgradeKind::Caliber && stage < 6);
            }
            // The index shifts with seed and stage, so the runs take picks from all three places.
            const RoguelikeUpgradeChoice pick = offers[(seed + stage) % 3];
            // The rank is part of the offer, so a pick with a made-up rank matches none. It must
            // not use up the stage's pick, which the next line still takes.
            ASSERT_FALSE(Rules::TryApplyUpgrade({pick.kind, 9, pick.attachment}));
            ASSERT_TRUE(Rules::TryApplyUpgrade(pick));
            ASSERT_FALSE(Rules::TryApplyUpgrade(pick));
        }
        ASSERT_FALSE(Rules::GetEquipped(Magazine) == Ricochet && Rules::RicochetChance() > 0);
    }
    Rules::SetCurrentStage(14);
    EXPECT_EQ(Rules::CurrentStage(), 10);
    // True means that nothing is owed here, not that something is on offer: at the last stage, 10,
    // the list is empty.
    EXPECT_TRUE(Rules::HasUpgradeForCurrentStage());
    EXPECT_TRUE(Rules::GetUpgradeChoices().empty());
    Crash();
    EXPECT_EQ(Rules::BestStageReached(), 10);
}

TEST_F(Roguelike, OnlyTheBestStageOutlivesTheProcess) {
    namespace Rules = RoguelikeRunConfig;
    EXPECT_FALSE(Rules::IsActive());
    EXPECT_EQ(Rules::BestStageReached(), 1);
    Rules::StartNewRun(5);
    EXPECT_EQ(Rules::Seed(), 5);
    EXPECT_EQ(Preferences::GetInt(Rules::BestStageKey, 0), 0) << "stage 1 is the default, and is not written";

    Rules::SetCurrentStage(6);
    // Going back to stage 3 must not lower the best stage, which stays 6.
    Rules::SetCurrentStage(3);
    Rules::StartNewRun(5);
    EXPECT_EQ(Rules::CurrentStage(), 1);
    Crash();
    Rules::ResetRuntimeState();
    EXPECT_FALSE(Rules::IsActive());
    EXPECT_EQ(Rules::BestStageReached(), 6);
    // Seed 0 asks for a seed to be chosen, and the chosen one is not 0.
    Rules::StartNewRun(0);
    EXPECT_NE(Rules::Seed(), 0);
    EXPECT_EQ(Rules::UpgradeCount(), 0);

    // The saved value is brought into 1 to 10 on reading, so 40 gives 10 and -3 gives 1.
    Preferences::SetInt(Rules::BestStageKey, 40);
    EXPECT_EQ(Rules::BestStageReached(), 10);
    Preferences::SetInt(Rules::BestStageKey, -3);
    EXPECT_EQ(Rules::BestStageReached(), 1);
}

TEST_F(Roguelike, AStatStageOffersOneOfEachPoolAndTheSameThreeUntilAPick) {
    namespace Rules = RoguelikeRunConfig;
    using enum RoguelikeUpgradeKind;
    const std::vector<RoguelikeUpgradeKind> ballistics{Velocity, ProjectileScale, RicochetChance};
    const std::vector<RoguelikeUpgradeKind> survival{RecoilDrive, Armor, ShieldRecovery};
    for (int seed = 1; seed <= 50; ++seed) {
        Rules::StartNewRun(seed);
        Rules::SetCurrentStage(3);
        const auto offers = Rules::GetUpgradeChoices();
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_EQ(offers[0], RoguelikeUpgradeChoice(Cycle, 1)) << "no caliber before stage 6";
        EXPECT_EQ(std::ranges::count(ballistics, offers[1].kind), 1);
        EXPECT_EQ(std::ranges::count(survival, offers[2].kind), 1);
        // A rank is at least 1, so a sum of 2 means that both offers are first ranks.
        EXPECT_EQ(offers[1].rankAfterSelection + offers[2].rankAfterSelection, 2);
        EXPECT_EQ(Rules::GetUpgradeChoices(), offers);
    }
}

TEST_F(Roguelike, PicksAreRefusedWhenNoneIsOwedOrTheOfferIsStale) {
    namespace Rules = RoguelikeRunConfig;
    using enum RoguelikeUpgradeKind;
    EXPECT_EQ(RoguelikeUpgradeChoice(Armor, -4).rankAfterSelection, 1);

    Rules::StartNewRun(9);
    const auto first = Rules::GetUpgradeChoices();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(Rules::TryApplyUpgrade(first[1]));
    EXPECT_EQ(Rules::GetEquipped(Module), first[1].attachment);
    EXPECT_FALSE(Rules::TryApplyUpgrade(first[0])) << "stage 1 has had its pick";
    Rules::SetCurrentStage(2);
    EXPECT_FALSE(Rules::TryApplyUpgrade(first[0])) << "a module is no stage 2 offer";
    EXPECT_FALSE(Rules::TryApplyUpgrade({Caliber, 1})) << "caliber comes from stage 6 on";
    EXPECT_EQ(Rules::UpgradeCount(), 1);

    // A stage reached with picks missing owes one until the count catches up.
    Rules::SetCurrentStage(5);
    // One pick has been made by stage 5, so this is false. It stays false after the second pick,
    // as two are still fewer than five.
    EXPECT_FALSE(Rules::HasUpgradeForCurrentStage());
    EXPECT_TRUE(Rules::TryApplyUpgrade(Rules::GetUpgradeChoices()[0]));
    EXPECT_EQ(Rules::UpgradeCount(), 2);
    EXPECT_FALSE(Rules::HasUpgradeForCurrentStage());
}

TEST_F(Roguelike, ARicochetRankKeepsTheRicochetMagazineOffAndTheRanksShapeTheGun) {
    namespace Rules = RoguelikeRunConfig;
    using enum RoguelikeUpgradeKind;
    int runsWithRicochetRank = 0;
    for (int seed = 1; seed <= 400; ++seed) {
        Rules::StartNewRun(seed);
        for (int stage = 1; stage <= 9; ++stage) {
            Rules::SetCurrentStage(stage);
            const auto offers = Rules::GetUpgradeChoices();
            // The magazine must be missing from the offers once a rank is held; the check above on
            // the finished gun would not show an offer that was passed over.
            if (stage == 4 && Rules::CurrentRank(RicochetChance) > 0) {
                ++runsWithRicochetRank;
                for (const auto& offer : offers) ASSERT_NE(offer.attachment, Ricochet);
            }
            // Prefer ricochet logic, so that many runs reach stage 4 with a rank.
            const auto ricochet = std::ranges::find(offers, RicochetChance, &RoguelikeUpgradeChoice::kind);
            ASSERT_TRUE(Rules::TryApplyUpgrade(ricochet != offers.end() ? *ricochet : offers[seed % 3]));
        }
        const auto rank = [](RoguelikeUpgradeKind kind) { return static_cast<float>(Rules::CurrentRank(kind)); };
        ASSERT_EQ(Rules::DamageBonus(), Rules::CurrentRank(Caliber));
        ASSERT_EQ(Rules::MaxHealth(), 1 + Rules::CurrentRank(Armor));
        // Cooldown and recharge multiply per rank while the others add: Cycle at rank 2 gives 0.88
        // * 0.88 = 0.7744, and Velocity at rank 2 gives 1 + 0.15 * 2 = 1.3.
        ASSERT_FLOAT_EQ(Rules::FireCooldownMultiplier(), std::pow(0.88f, rank(Cycle)));
        ASSERT_FLOAT_EQ(Rules::BulletSpeedMultiplier(), 1 + 0.15f * rank(Velocity));
        ASSERT_FLOAT_EQ(Rules::RecoilMultiplier(), 1 + 0.12f * rank(RecoilDrive));
        ASSERT_FLOAT_EQ(Rules::ShieldRechargeMultiplier(), std::pow(0.8f, rank(ShieldRecovery)));
        ASSERT_FLOAT_EQ(Rules::ProjectileScaleMultiplier(), 1 + 0.16f * rank(ProjectileScale));
        // The qualified name is the function; the bare one is the upgrade kind brought in by using
        // enum.
        ASSERT_FLOAT_EQ(Rules::RicochetChance(), 0.25f * rank(RicochetChance));
    }
    // Makes sure that the check at stage 4 was reached often enough to mean something.
    EXPECT_GT(runsWithRicochetRank, 50);
}

} // namespace
} // namespace Wexmoral::Core
