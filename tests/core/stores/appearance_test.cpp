/*
 * Checks the players' colours and faces from choice to picture: which colours may be picked, when
 * faces unlock and are saved, which expression is shown over time, and what is painted. The store
 * tests begin with Reset where they need the starting choice. The animator takes its time as an
 * argument, so its test needs no running clock.
 */
#include "core/appearance/local_player_appearance.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_animator.h"
#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_loadout_config.h"
#include "store_test.h"

namespace Wexmoral::Core {
namespace {

using Appearance = StoreTest;
using Style = PlayerFaceStyle;
using Expression = PlayerFaceExpression;
using Reaction = PlayerFaceReaction;

TEST_F(Appearance, CyclingSkipsTheColoursOfPlayersInTheMatch) {
    using namespace LocalPlayerAppearance;
    Reset();
    CycleColor(0, 1);
    EXPECT_EQ(ColorFor(0), Palette[2]);
    Reset();
    // With four players, stepping back from colour 3 passes 2, 1 and 0, which the others hold, and
    // wraps to 7. Index 9 reads as the last player.
    GameConfig::SetPlayerCount(4);
    CycleColor(3, -1);
    EXPECT_EQ(ColorFor(9), Palette[7]);
}

TEST_F(Appearance, FacesUnlockWithTheLastChapterAndAreSaved) {
    EXPECT_FALSE(PlayerCosmeticConfig::SelectFace(Style::Happy));
    for (int chapter = 1; chapter <= 4; ++chapter) CampaignLoadoutConfig::CompleteChapter(chapter);
    EXPECT_FALSE(PlayerCosmeticConfig::HasChosenFace());
    EXPECT_TRUE(PlayerCosmeticConfig::SelectFace(Style::Surprised));
    Crash();
    LocalPlayerAppearance::Reset();
    LocalPlayerAppearance::CycleFace(1, 1);
    EXPECT_EQ(LocalPlayerAppearance::FaceFor(0), Style::Surprised);
    EXPECT_EQ(LocalPlayerAppearance::FaceFor(1), Style::None);
    Preferences::SetInt("Wexmoral.Cosmetics.PlayerFace", 9);
    EXPECT_FALSE(PlayerCosmeticConfig::HasChosenFace());
}

TEST(FaceAnimator, ReactionsRespectPriorityAndEnd) {
    PlayerFaceAnimator face;
    face.Configure(Style::Happy, 0, 1);
    face.React(Reaction::Hurt, 0);
    // Hurt is still running and outranks Fired, which is dropped; by 0.6 Hurt has ended and Fired
    // takes hold.
    face.React(Reaction::Fired, 0.2);
    EXPECT_EQ(face.Evaluate(0.2).expression, Expression::Hurt);
    EXPECT_NEAR(face.Evaluate(0.2).scale.y, 0.87f, 0.013f);
    face.React(Reaction::Fired, 0.6);
    face.React(Reaction::Fired, 0.7);
    EXPECT_EQ(face.Evaluate(0.7).expression, Expression::Firing);
    face.Evaluate(0.83);
    EXPECT_EQ(face.Reaction(), Reaction::None);

    int blinkFrames = 0;
    // These 200 frames cover 3.33 seconds.
    for (int frame = 60; frame < 260; ++frame)
        blinkFrames += face.Evaluate(frame / 60.0).expression == Expression::Blink;
    EXPECT_NEAR(blinkFrames, 8, 1);
}

TEST_F(Appearance, FacesArePaintedOnce) {
    EXPECT_EQ(PlayerFaceArt2D::Get(Style::None), nullptr);
    // An expression out of range shares the very sprite of Clash.
    EXPECT_EQ(PlayerFaceArt2D::Get(Style::Happy, Expression{9}), PlayerFaceArt2D::Get(Style::Happy, Expression::Clash));
    const SpritePtr wink = PlayerFaceArt2D::Get(Style::Wink, true, false);
    EXPECT_EQ(wink->name, "PlayerFace_Wink_Blink_Runtime");
    EXPECT_EQ(wink->texture->At(60, 27).a, 0);
    EXPECT_EQ(wink->texture->At(116, 27).a, 255);
    EXPECT_EQ(wink->texture->At(35, 20).a, 166);
}

} // namespace
} // namespace Wexmoral::Core
