/*
 * Checks music data without playing it. MakeBank and MakeScore build a small valid bank and
 * arrangement, and the tests then damage them, look up phrases and envelopes, or ask a suite which
 * music belongs to a mode and chapter. The clips are a thousandth of a second long, as only their
 * formats and identities matter here.
 */
#include "audio_player_test.h"
#include "feel/audio/stems/stem_pattern.h"

namespace Wexmoral::TwoD {
namespace {

using Arrangement = GameplayMusicArrangement2D;
using Bank = GameplayAdaptiveMusicBank2D;
using Mode = GameplayMusicMode2D;

// Four variants in each layer make 0 to 3 the valid variant numbers. Each clip lasts 0.001 s,
// which is 48 frames at 48,000 a second.
std::shared_ptr<Bank> MakeBank() {
    auto bank = std::make_shared<Bank>();
    for (auto& layer : bank->layers) {
        for (int variant = 0; variant < 4; ++variant) layer.push_back(LevelClip(0.001));
    }
    return bank;
}

std::shared_ptr<Arrangement> MakeScore(MusicBankPtr bank, int phrases, int loopStart = 0) {
    return std::make_shared<Arrangement>(
        Arrangement{std::move(bank), std::vector<Arrangement::Phrase>(phrases), loopStart});
}

TEST(MusicAssets, EachFlawMakesAnArrangementIncomplete) {
    using Flaw = void (*)(Bank&, Arrangement&);
    // Each entry breaks one rule just past its limit: 49 frames among clips of 48, loop start 2
    // with phrases 0 and 1, variant 4 of four, gain 1.0001 where 1 is allowed, or two envelope
    // points at the same time.
    const Flaw flaws[] = {
        [](Bank& bank, Arrangement&) { bank.layers[StemLayer::FillTwo].clear(); },
        [](Bank& bank, Arrangement&) { bank.layers[StemLayer::Bass][0] = nullptr; },
        [](Bank& bank, Arrangement&) {
            bank.layers[4][1] = GenerateClip(
                48, [](int) { return 0; }, 1);
        },
        [](Bank& bank, Arrangement&) { bank.layers[4][1] = GenerateClip(49, [](int) { return 0; }); },
        [](Bank&, Arrangement& score) { score.loopStart = 2; },
        [](Bank&, Arrangement& score) { score.firstKillDrumVariant = 4; },
        [](Bank&, Arrangement& score) { score.steps[1].layers[0].variant = -1; },
        [](Bank&, Arrangement& score) { score.steps[1].layers[0].gain = 1.0001f; },
        [](Bank&, Arrangement& score) {
            score.steps[0].layers[5].envelope = {{std::nanf(""), 1}};
        },
        [](Bank&, Arrangement& score) {
            score.steps[0].layers[5].envelope = {{0.5f, 1}, {0.5f, 0}};
        },
    };
    for (const Flaw& flaw : flaws) {
        const auto bank = MakeBank();
        const auto score = MakeScore(bank, 2);
        // The undamaged score must pass first, so that a refusal afterwards is due to the flaw.
        // Bank and score are built anew for each flaw, so that none carries over.
        ASSERT_TRUE(score->IsComplete());
        flaw(*bank, *score);
        EXPECT_FALSE(score->IsComplete()) << "flaw " << &flaw - flaws;
    }
}

TEST(MusicAssets, PhrasesLoopAndEnvelopesEase) {
    const auto score = MakeScore(MakeBank(), 6, 2);
    std::vector<int> order;
    for (int index = -1; index <= 10; ++index) order.push_back(score->StepIndex(index));
    // Six phrases that loop from 2 repeat a cycle of four: index 6 returns to 2, and index 10
    // gives 2 + (10 - 2) % 4 = 2. A negative index counts as the first phrase.
    EXPECT_EQ(order, (std::vector{0, 0, 1, 2, 3, 4, 5, 2, 3, 4, 5, 2}));

    const Arrangement::LayerStep step{.envelope = {{0.25f, 0}, {0.75f, 1}}};
    EXPECT_EQ(step.Envelope(0.1f), 0);
    // A quarter of the way between the points, the eased value is 3 × 0.25² - 2 × 0.25³ = 0.15625,
    // where a straight line would give 0.25.
    EXPECT_FLOAT_EQ(step.Envelope(0.375f), 0.15625f);
    EXPECT_EQ(step.Envelope(0.9f), 1);
}

TEST(MusicAssets, TheSuiteFindsMusicByModeAndLinksPairsBothWays) {
    const auto normal = MakeScore(MakeBank(), 3, 1);
    const auto boss = MakeScore(MakeBank(), 2);
    GameplayMusicSuite2D suite{.adaptiveStems = MakeBank(), .chapterArrangements = {{4, normal, boss}}};
    // The entry for chapter 4 also serves chapter 7, while chapter 0 comes before it and falls
    // back to the shared stems.
    EXPECT_EQ(suite.ArrangementFor(Mode::CampaignCombat, 7), normal.get());
    EXPECT_EQ(suite.AdaptiveBankFor(Mode::CampaignBoss, 4), boss->bank.get());
    EXPECT_EQ(suite.AdaptiveBankFor(Mode::CampaignBoss, 0), suite.adaptiveStems.get());

    suite.phaseLinkedPairs = {{normal, boss, {0, 1, 0}, {2, 1}}};
    // Phrase index 3 of the normal score first wraps to step 1, as it loops over 1 and 2, and the
    // table maps step 1 to 1. The other direction reads the second table.
    EXPECT_EQ(suite.TryPhaseLinkedEntry(normal.get(), boss.get(), 3), 1);
    EXPECT_EQ(suite.TryPhaseLinkedEntry(boss.get(), normal.get(), 0), 2);
    // Once both arrangements share one bank the link no longer applies, although the table has an
    // entry for step 0.
    boss->bank = normal->bank;
    EXPECT_EQ(suite.TryPhaseLinkedEntry(normal.get(), boss.get(), 0), std::nullopt);
}

TEST(MusicAssets, TheBuiltInPatternFollowsChapterAndCycle) {
    const auto bank = MakeBank();
    EXPECT_EQ(BuiltInPattern(*bank, StemLayer::Drum, 17, {3}).variant, 1);
    EXPECT_EQ(BuiltInPattern(*bank, StemLayer::Drum, 17, {1}).variant, 0);
    EXPECT_EQ(BuiltInPattern(*bank, StemLayer::Melody, 17, {3}).gain, 0.85f);
    EXPECT_EQ(BuiltInPattern(*bank, StemLayer::Bass, 8, {1, true}).variant, 3);
    // The pattern asks for variant 5, which wraps to 1 in a layer of four.
    EXPECT_EQ(BuiltInPattern(*bank, StemLayer::FillOne, 11, {}).variant, 5 % 4);
}

} // namespace
} // namespace Wexmoral::TwoD
