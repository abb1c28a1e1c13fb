/*
 * Plays campaign levels from start to result and checks where the outcome leads: a retry after a
 * loss, the next level, a loadout or face reward, or the menu. The tests watch the director's flow
 * state, the stored progress and the flags set for the menu. Some interrupt that path with a late
 * hit, a destroyed director or a cleared world, and on Linux two count the picture files opened
 * during loads. A result waits for Continue, and some progress is stored then rather than at the
 * result itself.
 */
#include "arena/maps/arena_map_manager.h"
#include "campaign/director/gun_readiness.h"
#include "combat/projectiles/bullet.h"
#include "director_test.h"
#include "engine/content/content.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/time/gameplay_time_controller.h"
#include "support/slow_disk.h"

namespace Wexmoral::TwoD {
namespace {

namespace GameConfig = Core::GameConfig;
namespace Progress = Core::CampaignProgressService;

class EveryLevelTest : public DirectorTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(EveryLevelTest, CanBeLostRetriedWonAndLeftForTheNext) {
    const auto [phone, chapter] = GetParam();
    if (phone) UsePhone();
    Select(chapter, 3); // with local versus open, so that its notice does not interrupt chapter one
    GameConfig::SetSelectedCampaignLevel(1);
    EnterArena();

    for (int level = 1; level <= Director().MaxLevel(); ++level) {
        SCOPED_TRACE(level);
        // An ASSERT that fails inside Start ends Start alone; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(Director().CurrentLevel(), level);
        Defeat(Player());
        // In a tournament the others fight on after the player is out, so the result comes once
        // they are done too.
        if (Director().IsTournamentEncounter()) DefeatEnemies();
        ASSERT_NO_FATAL_FAILURE(Continue());
        ASSERT_TRUE(Reaches(State::Playing)) << "a retry starts by itself";
        ASSERT_EQ(Director().CurrentLevel(), level);

        DefeatEnemies();
        ASSERT_NO_FATAL_FAILURE(Continue());
        // The last level has no next one, hence the min; early in the chapter the stored level may
        // already be higher, because Select put it at 3.
        EXPECT_GE(Progress::HighestLevel(chapter), std::min(level + 1, Director().MaxLevel()));
    }
    EXPECT_TRUE(RunUntil([chapter = chapter] { return Progress::IsChapterCompleted(chapter); }));
}

// Range leaves out its end: chapters 1 to 4, on desktop and on phone, make 8 runs.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryLevelTest, ::testing::Combine(::testing::Bool(), ::testing::Range(1, 5)));

TEST_F(DirectorTest, ASelectionThatIsOutOfReachIsCorrected) {
    Select(1, 4);
    GameConfig::SetSelectedCampaignChapter(3);
    // Chapter 3 is locked, so both choices give way to the highest level reached, chapter 1 level
    // 4, and the stored selection is corrected too.
    GameConfig::SetSelectedCampaignLevel(8);
    EnterArena();
    EXPECT_EQ(TakeLogged("Rejected locked or unknown campaign chapter 3"), 1);
    EXPECT_EQ(Director().ActiveCampaignChapter(), 1);
    EXPECT_EQ(Director().CurrentLevel(), 4);
    EXPECT_EQ(GameConfig::SelectedCampaignLevel(), 4);
}

TEST_F(DirectorTest, DyingWithTheLastEnemyIsALoss) {
    Play(1, 1);
    DefeatEnemies();
    // The test runs no frame between the two defeats, so the director meets both at once and must
    // choose the loss.
    Defeat(Player());
    Continue();
    ASSERT_TRUE(Reaches(State::Playing));
    EXPECT_EQ(Director().CurrentLevel(), 1);
    EXPECT_EQ(Progress::HighestLevel(1), 1);
}

TEST_F(DirectorTest, AResultWantsAFreshPressAndItsRelease) {
    Play(1, 1);
    // Held since before the result, so neither this press nor its release counts as an answer. The
    // next press does nothing while held; letting go of it is what moves on.
    SetFire(true);
    DefeatEnemies();
    ASSERT_TRUE(Reaches(State::Result));
    SetFire(false);
    RunSeconds(1);
    EXPECT_EQ(Director().FlowState(), State::Result);
    SetFire(true);
    RunSeconds(1);
    EXPECT_EQ(Director().FlowState(), State::Result);
    SetFire(false);
    EXPECT_EQ(Director().FlowState(), State::Transitioning);
}

TEST_F(DirectorTest, ASlideKeepsThePlayerAndEndsAsALoadWould) {
    const auto positions = [] {
        std::vector<Vec2> all{Player().Body().Position()};
        for (const GunPlayer2D* enemy : Enemies()) all.push_back(enemy->Body().Position());
        return all;
    };
    // Level 5 loaded directly gives the positions that the slide from level 4 has to end at.
    Open(1, 5);
    const std::vector<Vec2> loaded = positions();

    Play(1, 4);
    const Ref<GunPlayer2D> winner = Player();
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(Reaches(State::WaitingForStart));
    EXPECT_EQ(&Player(), winner.Get());
    const std::vector<Vec2> slid = positions();
    ASSERT_EQ(slid.size(), loaded.size());
    for (std::size_t i = 0; i < slid.size(); ++i) EXPECT_VEC_NEAR(slid[i], loaded[i], 1e-3f);
}

#ifdef __linux__

// A level holds the pictures of its own kinds of enemy alone. Those of a kind that the next level brings are read on
// other threads while the player reads the result, so that no frame stops to decode one, and they go with the arena.
TEST_F(DirectorTest, ALevelHoldsOnlyItsKindsPicturesAndTheNextKindsAreReadOffTheFrame) {
    const auto cached = [](const char* address) { return Content::Get().IsCached<const Sprite>(address); };
    Select(1, 3); // with local versus open, so that its notice does not end the level
    GameConfig::SetSelectedCampaignLevel(2);
    EnterArena();
    Start();
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_TRUE(cached("art/enemies/TinyPistol"));
    for (const char* other : {"art/enemies/Dagger", "art/enemies/ShotgunEnemy", "art/enemies/LaserCrystal"})
        EXPECT_FALSE(cached(other)) << other;

    // Counts openings of enemy pictures from here on, with this thread taken as the frame's, so
    // the reads for level 2 itself are left out.
    SlowDisk disk(std::this_thread::get_id(), {.opens = [](std::string_view path) {
                      return path.find("/enemies/") != std::string_view::npos && path.ends_with(".png");
                  }});
    DefeatEnemies();
    ASSERT_NO_FATAL_FAILURE(Continue());
    ASSERT_TRUE(Reaches(State::WaitingForStart));
    ASSERT_EQ(Director().CurrentLevel(), 3);
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
    EXPECT_EQ(disk.OpensElsewhere(), 1) << "the dagger's picture alone";
    ASSERT_TRUE(cached("art/enemies/Dagger"));
    EXPECT_FALSE(cached("art/enemies/ShotgunEnemy"));

    // Back in the menu, the pistol's picture, which nothing holds any more, is let go of with the arena.
    LoadScene(Core::MainMenuSceneName);
    RunFrames(2);
    EXPECT_FALSE(cached("art/enemies/TinyPistol"));
}

// A jump from a level straight into another loads in the frames that it took while a level held every kind of enemy and
// the crown: it reads none of the pictures that the first level gave back. Nor does a match after it read its crown,
// which comes as a round is won.
TEST_F(DirectorTest, ALevelsNextLoadReadsNoneOfThePicturesThatItGaveBack) {
    const auto cached = [](const char* address) { return Content::Get().IsCached<const Sprite>(address); };
    Open(1, 2);
    ASSERT_FALSE(cached("art/enemies/Dagger"));
    ASSERT_FALSE(cached("art/versus/WinnerCrown"));

    SlowDisk disk(std::this_thread::get_id(), {.opens = [](std::string_view path) {
                      return (path.find("/enemies/") != std::string_view::npos ||
                              path.find("/versus/") != std::string_view::npos) &&
                             path.ends_with(".png");
                  }});
    EnterArena();
    // Both counts together: the level comes back with its pistol picture cached and no file opened
    // on any thread.
    EXPECT_EQ(disk.OpensOnTheFrame() + disk.OpensElsewhere(), 0);
    EXPECT_TRUE(cached("art/enemies/TinyPistol"));

    Core::GameConfig::SetMode(Core::GameMode::LocalVersus);
    Core::GameConfig::SetPlayerCount(2);
    EnterArena();
    EXPECT_FALSE(cached("art/versus/WinnerCrown"));
}

#endif

TEST_F(DirectorTest, TheVersusUnlockIsStoredOnContinuing) {
    Play(1, 2);
    DefeatEnemies();
    ASSERT_TRUE(Reaches(State::Result));
    // The win has not raised the highest level yet: 2 is what Play set. Continuing stores 3 and
    // turns on the menu's notice.
    EXPECT_EQ(Progress::HighestLevel(1), 2);
    Continue();
    ASSERT_TRUE(Reaches(State::Leaving));
    EXPECT_EQ(Progress::HighestLevel(1), 3);
    EXPECT_TRUE(GameConfig::ShowMultiplayerUnlockOnMainMenu());
    ASSERT_TRUE(ReachesMenu());
    EXPECT_FALSE(GameplayTimeController2D::IsPaused());
}

TEST_F(DirectorTest, AFirstClearLeadsThroughTheLoadoutToTheNextChaptersNotice) {
    Play(1, 9);
    DefeatEnemies();
    ASSERT_TRUE(Reaches(State::Result));
    EXPECT_FALSE(Progress::IsChapterCompleted(1));
    Continue();
    ASSERT_TRUE(RunUntil([] { return World::Find("CampaignLoadoutOverlay") != nullptr; }, 20));
    Press("StartButton");
    ASSERT_TRUE(Reaches(State::Leaving));
    EXPECT_TRUE(GameConfig::OpenCampaignLevelSelectOnMenu());
    EXPECT_TRUE(GameConfig::ShowChapterTwoUnlockOnCampaignSelect());
    ASSERT_TRUE(ReachesMenu());

    // A second clear goes straight to leaving and must not announce chapter two again.
    GameConfig::SetSelectedCampaignChapter(1);
    GameConfig::SetSelectedCampaignLevel(9);
    EnterArena();
    Start();
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(Reaches(State::Leaving));
    EXPECT_FALSE(GameConfig::ShowChapterTwoUnlockOnCampaignSelect());
}

TEST_F(DirectorTest, TheLastChapterEndsWithAFaceAndTheClosingCard) {
    // The last win passes through three screens in order: the loadout, the face reward and the
    // closing card, which Enter dismisses.
    Play(4, 13);
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(RunUntil([] { return World::Find("CampaignLoadoutOverlay") != nullptr; }, 20));
    Press("StartButton");
    ASSERT_TRUE(RunUntil([] { return Director().FaceRewardActive(); }));
    Press("FaceConfirm");
    ASSERT_TRUE(RunUntil([] { return !Director().FaceRewardActive(); }));
    EXPECT_FALSE(GameplayTimeController2D::IsPaused());
    ASSERT_TRUE(World::Find("CampaignResultOverlay"));
    RunSeconds(2);
    Tap(Key::Enter);
    EXPECT_TRUE(ReachesMenu());
}

TEST_F(DirectorTest, AnEliminatedPlayerWatchesTheTournamentAndMayRetry) {
    Select(4, 13);
    // Whether a level is a tournament shows once it is loaded, so levels are loaded in turn until
    // one is. The check for level 1 comes first because there is no director to ask before the
    // first EnterArena.
    for (int level = 1; level == 1 || !Director().IsTournamentEncounter(); ++level) {
        ASSERT_LE(level, 13);
        GameConfig::SetSelectedCampaignLevel(level);
        EnterArena();
    }
    Start();
    Defeat(Player());
    RunFrames(5);
    EXPECT_TRUE(Director().TournamentSpectating());
    EXPECT_EQ(Director().FlowState(), State::Playing);
    // While watching, the press itself starts the retry, without the release that a result waits
    // for.
    SetFire(true);
    EXPECT_EQ(Director().FlowState(), State::Transitioning);
    SetFire(false);
    ASSERT_TRUE(Reaches(State::Playing));

    Defeat(Player());
    RunFrames(5);
    while (Enemies().size() > 1) Defeat(*Enemies().front());
    // One survivor is left, which settles the tournament and brings the result without a retry.
    RunFrames(2);
    EXPECT_EQ(Director().FlowState(), State::Result);
}

TEST_F(DirectorTest, AShotInFlightCannotWinALevelThatIsBeingRestarted) {
    Play(1, 1);
    GunPlayer2D& enemy = *Enemies().front();
    // FireForAI may refuse, so each try clears stray bullets and puts both guns back in line; the
    // wait ends as soon as one shot is off.
    ASSERT_TRUE(RunUntil([&] {
        Bullet2D::CleanupAllActiveBullets();
        PlaceGun(Player(), {0, 0}, 0);
        PlaceGun(enemy, {1.6f, 0.15f}, 90);
        return Player().FireForAI(1);
    }));
    Press("PauseButton", 0);
    Press("Restart");
    ASSERT_TRUE(RunUntil([] { return Director().RemainingEnemies() == 0; }, 0.16)) << "the shot lands during the fade";
    ASSERT_TRUE(Reaches(State::Playing));
    // The kill landed after Restart was pressed, so it must not count as a win and open level 2.
    EXPECT_EQ(Progress::HighestLevel(1), 1);
}

TEST_F(DirectorTest, DestroyingTheDirectorMidTransitionLeavesTimeRunning) {
    Play(1, 1);
    Defeat(Player());
    Continue();
    ASSERT_TRUE(RunUntil(GameplayTimeController2D::IsPaused));
    Director().DestroyComponent();
    // The transition had paused time, and the component that ran it is gone; its destruction has
    // to restore the scale and remove the curtain.
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(World::Find("CampaignTransitionCurtain"));
}

TEST_F(DirectorTest, QuittingWithTheNextLevelPreloadedLeavesTheDyingArenaAlone) {
    Play(1, 1);
    DefeatEnemies();
    // Waits until the next map exists beside the current one, so that Clear has both to take down;
    // the map manager must log nothing meanwhile.
    ASSERT_TRUE(RunUntil([] { return World::FindFirst<ArenaMapManager2D>()->NextMapRoot() != nullptr; }));
    World::Get().Clear();
    EXPECT_EQ(TakeLogged("[ArenaMapManager2D]"), 0);
}

} // namespace
} // namespace Wexmoral::TwoD
