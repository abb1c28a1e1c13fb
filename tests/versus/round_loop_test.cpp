/*
 * Plays versus matches in the real game and checks what passes from one round to the next: the
 * winner and crown, scores, maps, pictures read from disk and the number of scene objects. A test
 * starts a match, ends rounds by defeating fighters directly, runs frames until the manager
 * reports a live round, and then looks scene objects up by name. LongMatch adds helpers that fight
 * and finish many rounds in a row, confirming the standings screen when it comes up. Watched file
 * opens are told apart by thread: those on the test's own thread would hold up a frame.
 */
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_template.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "engine/content/content.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "support/pictures.h"
#include "support/slow_disk.h"
#include "ui/foundation/game_localization.h"
#include "versus/versus_test.h"
#include "versus/winner_crown.h"

namespace Wexmoral::TwoD {
namespace {

using RoundLoop = VersusTest;

// Adds one for each object plus whatever its children return, so a root with two childless
// children gives 1 + (1 + 1) = 3 and an empty list gives 0.
int CountObjects(const std::vector<SceneObject*>& level) {
    int count = 0;
    for (const SceneObject* object : level) count += 1 + CountObjects(object->Children());
    return count;
}

TEST_F(RoundLoop, TheLastSurvivorIsCrownedAndCarriedToTheNextMap) {
    StartMatch(3);
    // Held as Ref because the two fare differently: the winner's must still lead to the same gun
    // on the next map, while the loser's must read as empty once that gun is destroyed.
    const Ref winner = Gun(1), loser = Gun(0);
    Kill(0);
    // A kill takes the round out of play at once, even with two fighters left; it is live again
    // within two frames, after the survivors have been counted.
    EXPECT_FALSE(Match().IsRoundLive());
    RunFrames(2);
    EXPECT_TRUE(Match().IsRoundLive());

    Kill(2);
    ASSERT_TRUE(RunUntil([] { return World::Find("WinText"); }));
    EXPECT_EQ(TextOf("WinText"), UI::GameLocalization::Format("versus.winner", 2));
    EXPECT_EQ(TextOf("PlayerScore_P2"), "P2   1");
    // From the announcement on, the winner can neither act nor be hurt, so the result cannot
    // change while it is shown.
    EXPECT_TRUE(winner->ControlsLocked() && winner->Health().IsInvincible());

    const std::int64_t announcedAt = Time::Frame();
    RunToNextRound();
    // Frames are turned into game time, so the speed of the machine does not matter: the three
    // parts add up to 3.95 seconds, give or take 0.1.
    EXPECT_NEAR((Time::Frame() - announcedAt) * FrameSeconds, 1.45 + 2.05 + 0.45, 0.1);
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 1);
    EXPECT_EQ(&Gun(1), winner);
    EXPECT_FALSE(loser);
    // The crown rides 0.74 units straight above the winner, also after the winner has been moved
    // to a new spawn point.
    EXPECT_VEC_NEAR(Named("WinnerCrown2D").Position() - winner->Object().Position(), (Vec2{0, 0.74f}), 0.001f);
    for (int player = 0; player < 3; ++player) {
        const GunPlayer2D& gun = Gun(player);
        EXPECT_VEC_NEAR(gun.Object().Position(), Named(fmt::format("SpawnPoint_P{}_Runtime", player + 1)).Position(),
                        0.001f);
        EXPECT_EQ(gun.VisualMirrored(), player == 1);
        // This matters most for the carried winner, whose lock and invincibility from the
        // announcement must be gone when the new round starts.
        EXPECT_TRUE(!gun.ControlsLocked() && gun.Health().AcceptsDamage() && gun.Body().simulated);
    }
}

#ifdef __linux__

// Each round reads the next map's pictures ahead from what the match already holds: its frames open no map file, which
// a slow disk would hold them on.
TEST_F(RoundLoop, TheRoundsOpenNoMapFileOnTheFrame) {
    StartMatch(2);
    // Watching begins after the match has started, so the reads for the first map are not counted.
    // The thread given is the one that runs the frames here.
    SlowDisk disk(std::this_thread::get_id(),
                  {.opens = [](std::string_view path) { return path.find("/maps/") != std::string_view::npos; }});
    for (int round = 0; round < 2; ++round) {
        Kill(0);
        RunToNextRound();
    }
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
}

// The next map's pictures are decoded once the round is over, while its end is shown: read while it was fought, they
// would be held all through it.
TEST_F(RoundLoop, TheNextMapsPicturesAreReadOnceTheRoundIsOver) {
    // Set up before the match starts, so that a read during loading would be counted as well as
    // one during the fight.
    SlowDisk disk(std::this_thread::get_id(), {.opens = [](std::string_view path) {
                      return path.find("MapBackground_Clockwork.png") != std::string_view::npos;
                  }});
    StartMatch(2);
    ASSERT_EQ(Match().DebugCurrentMapIndex(), 0);
    RunSeconds(2);
    EXPECT_EQ(disk.OpensElsewhere(), 0);

    Kill(0);
    RunToNextRound();
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 1);
    // Exactly one open: the picture is read in this round's end and not a second time for the map
    // that then uses it.
    EXPECT_EQ(disk.OpensElsewhere(), 1);
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
}

// The crown is read on another thread as a round is won, in the moment before it shows, and held while it is worn: a
// draw takes it away, and its picture goes with it until the next win.
TEST_F(RoundLoop, TheCrownIsReadOffTheFrameAsARoundIsWonAndLetGoOfOnceNoneIsWorn) {
    const auto cached = [] { return Content::Get().IsCached<const Sprite>(std::string(RoundManager2D::CrownPicture)); };
    // The crown counts as worn only when its object has a SpriteRenderer; a WinnerCrown2D without
    // one does not end the wait.
    const auto crowned = [] {
        const WinnerCrown2D* crown = World::FindFirst<WinnerCrown2D>();
        return crown && crown->Object().Get<SpriteRenderer>();
    };
    StartMatch(2);
    EXPECT_FALSE(cached()) << "no round has been won";
    SlowDisk disk(std::this_thread::get_id(),
                  {.opens = [](std::string_view path) { return path.ends_with("WinnerCrown.png"); }});

    Kill(1);
    ASSERT_TRUE(RunUntil(crowned));
    RunToNextRound();
    EXPECT_TRUE(crowned()) << "worn into the next round";
    EXPECT_TRUE(cached());

    // Both fall with no frame between them, so the match finds no survivor and the round is a
    // draw.
    Kill(0);
    Kill(1);
    RunToNextRound();
    EXPECT_FALSE(World::Find("WinnerCrown2D"));
    EXPECT_FALSE(cached());

    Kill(0);
    ASSERT_TRUE(RunUntil(crowned));
    EXPECT_EQ(disk.OpensOnTheFrame(), 0);
    // One open for each time the crown had to be fetched: at the first win, and at the win after
    // the draw had let it go. Wearing it into the second round added none.
    EXPECT_EQ(disk.OpensElsewhere(), 2);
}

#endif

TEST_F(RoundLoop, TheScoresLeaveWithTheMatch) {
    StartMatch(2);
    ASSERT_TRUE(World::Find("PlayerScore_P1"));
    Match().DestroyComponent();
    RunFrames(2);
    // Inactive objects are searched too, so a score display that was merely hidden would still
    // fail here.
    EXPECT_FALSE(World::Find("VersusScoreHud", Search::IncludeInactive));
}

TEST_F(RoundLoop, ADrawCountsAsARoundAndTakesTheCrownAway) {
    StartMatch(2);
    Win(0);
    RunToNextRound();
    Kill(1);
    Kill(0);
    ASSERT_TRUE(RunUntil([] { return TextOf("WinText") == UI::GameLocalization::Get("versus.draw"); }, 0.1));
    RunToNextRound();
    EXPECT_EQ(Match().CompletedVersusRounds(), 2);
    // The two labels are joined into one string. The draw raises the completed rounds to 2 but
    // gives nobody a point, so player 1 keeps the one from the first round.
    EXPECT_EQ(TextOf("PlayerScore_P1") + TextOf("PlayerScore_P2"), "P1   1P2   0");
    EXPECT_FALSE(World::Find("WinnerCrown2D"));
}

TEST_F(RoundLoop, OnlyAnOpponentShootsTheCrownOff) {
    StartMatch(2);
    Win(0);
    RunToNextRound();
    const Ref crown = World::FindFirst<WinnerCrown2D>();
    // The shooter is given as a child of the wearer's gun, so the crown has to trace it back to
    // its wearer to refuse the hit.
    EXPECT_FALSE(crown->TryHitByBullet(Gun(0).Object().FindChild("Body"), Vec2::Right, {}));
    EXPECT_TRUE(crown->TryHitByBullet(&Gun(1).Object(), Vec2::Right, {}));
    EXPECT_FALSE(crown->CanBeHitBy(nullptr));

    const RigidBody& body = *crown->Object().Get<RigidBody>();
    // A shot to the right sends the crown right and down: 1.25 / 0.18 is about 6.94, which gives a
    // velocity near (6.94, -2.43).
    EXPECT_VEC_NEAR(body.velocity, (Vec2{1, -0.35f} * 1.25f / 0.18f), 0.01f);
    EXPECT_LT(body.angularVelocity, -180);
    EXPECT_GT(body.angularVelocity, -1500) << "it must tumble, not strobe";
    RunSeconds(2.5);
    EXPECT_FALSE(crown);
}

TEST_F(RoundLoop, TheCornerScoresStayBesideTheFrameInEveryWindowShape) {
    StartMatch(4);
    for (const Resolution size : {Resolution{1920, 1080}, {1280, 800}, {1440, 900}, {1280, 1024}, {2560, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
        Screen::Get().size = size;
        // The camera and the layout need frames to follow the new window size before anything is
        // measured.
        RunFrames(2);
        const float arenaEdge = MobileArenaLayout2D::AuthoredArenaSize.x / 2;
        const float leftEdge = Camera::Main()->WorldToScreen({-arenaEdge, 0}).x;
        const float rightEdge = Camera::Main()->WorldToScreen({arenaEdge, 0}).x;
        for (int player = 1; player <= 4; ++player) {
            const Label& score = *Named(fmt::format("PlayerScore_P{}", player)).Get<Label>();
            // A box may be wider than its text, so the width of the text is scaled from layout
            // units to pixels. A box 200 pixels wide that spans 100 units, with 40 units of text,
            // gives 80 pixels.
            const Rect box = score.Layout().ScreenRect();
            // The text keeps to the side of its box that faces the screen's edge.
            const float textWidth = box.width * score.PreferredSize().x / score.Layout().Size().x;
            // Scores left of the middle must end before the arena's left edge, the others must
            // begin after its right edge.
            if (box.Center().x < static_cast<float>(size.width) / 2) {
                EXPECT_LT(box.Left() + textWidth, leftEdge) << "P" << player;
            } else {
                EXPECT_GT(box.Right() - textWidth, rightEdge) << "P" << player;
            }
        }
    }
}

TEST_F(RoundLoop, TheRoundLabelStandsOutFromTheWallsThatRunUnderIt) {
    constexpr int Reach = 2;
    constexpr float Dark = 0.15f, Bright = 0.45f;
    // The weights add up to 1, so the result runs from 0 for black to 1 for white, the scale on
    // which Dark and Bright are set.
    const auto luminance = [](Pixel pixel) {
        return (0.2126f * pixel.r + 0.7152f * pixel.g + 0.0722f * pixel.b) / 255;
    };
    for (const auto& [map, name] : {std::pair(3, "Central Divide"), {8, "Tournament Gate"}, {6, "Overload Screen"}}) {
        SCOPED_TRACE(name);
        // The rotation has to be set before the match starts, as the match takes its first map
        // from it.
        ArenaMapManager2D::ResetRotation(map);
        StartMatch(4);
        SceneObject& label = Named("VersusGroupProgress");
        const auto shown = DrawPicture();
        // The same scene is drawn with and without the label, and no frames are run in between, so
        // the difference between the pictures is the label itself.
        label.SetActive(false);
        const auto bare = DrawPicture();
        label.SetActive(true);

        // The label's ink is what it brightens; each such pixel should have a dark one within reach, wall or no wall.
        const Rect box = label.Get<UiRect>()->ScreenRect();
        int ink = 0, ringed = 0;
        for (int y = static_cast<int>(box.Bottom()); y < static_cast<int>(box.Top()); ++y) {
            for (int x = static_cast<int>(box.Left()); x < static_cast<int>(box.Right()); ++x) {
                // A pixel is ink if it reaches 0.45 and gains at least 0.1 from the label. Over a
                // wall of 0.5, a pixel of 0.65 counts and one of 0.55 does not.
                if (luminance(shown->At(x, y)) < Bright ||
                    luminance(shown->At(x, y)) < luminance(bare->At(x, y)) + 0.1f)
                    continue;
                ++ink;
                bool dark = false;
                for (int dy = -Reach; dy <= Reach; ++dy)
                    for (int dx = -Reach; dx <= Reach; ++dx) dark = dark || luminance(shown->At(x + dx, y + dy)) < Dark;
                // The bool adds 1 or 0, so an ink pixel counts once however many dark neighbours
                // it has in the 5 by 5 square around it.
                ringed += dark;
            }
        }
        EXPECT_GT(ink, 300);
        EXPECT_GT(ringed, 0.97 * ink) << "a bare label has about two thirds";
        LoadScene(Core::MainMenuSceneName);
    }
}

TEST_F(RoundLoop, ABrokenMapLeadsBackToTheMenu) {
    const auto inMenu = [] { return World::Get().SceneName() == Core::MainMenuSceneName; };
    // The empty library is put in before the manager's first frame, so even the first map cannot
    // be found.
    StartMatch(2, [](RoundManager2D& match) { match.mapManager->library = std::make_shared<MapLibrary>(); });
    EXPECT_TRUE(RunUntil(inMenu));
    EXPECT_EQ(TakeLogged("[ArenaMapManager2D]"), 1);

    StartMatch(2);
    Win(0);
    // Only two play, yet losing the fourth spawn point is enough to make the preparation of the
    // next map fail.
    Named("SpawnPoint_P4_Runtime").Destroy();
    EXPECT_TRUE(RunUntil(inMenu));
    EXPECT_EQ(TakeLogged("[ArenaMapManager2D]"), 1);
    EXPECT_EQ(TakeLogged("Preparing the next map failed"), 1);
}

TEST_F(RoundLoop, ADebugLoadInMidSlideStartsACleanRound) {
    StartMatch(2);
    Win(0);
    // The next round is due about four seconds after a win, so at 3.5 seconds the next map is
    // already in the scene but no round is live.
    RunSeconds(3.5);
    ASSERT_TRUE(World::Find("ArenaMapNext"));
    // This map is refused for two players with a log message; the next call names one that they
    // can play.
    Match().DebugLoadMapMechanic(MapRotation::TournamentGateMapIndex, -1);
    EXPECT_EQ(TakeLogged("not available for 2 local players"), 1);
    Match().DebugLoadMapMechanic(5, -1);
    RunSeconds(3);
    EXPECT_EQ(Match().DebugCurrentMapIndex(), 5);
    EXPECT_TRUE(Match().IsRoundLive());
    // Neither guns nor a half-slid map may be left over from the change that was broken off.
    EXPECT_EQ(GunPlayer2D::ActiveInstances().size(), 2u);
    EXPECT_FALSE(World::Find("ArenaMapNext"));
}

TEST_F(RoundLoop, AFallingGunMovesInEveryFrameAtAnyFrameRate) {
    for (const double rate : {60, 144}) {
        StartMatch(2);
        const SceneObject& gun = Gun(0).Object();
        RunFrames(4);
        float lastDrop = 0;
        // A quarter of a second is 15 frames at 60 per second and 36 at 144.
        for (int frame = 0; frame < rate * 0.25; ++frame) {
            const float before = gun.Position().y;
            engine->Frame(1 / rate);
            const float drop = before - gun.Position().y;
            EXPECT_GT(drop, 0) << rate;
            // The exchange hands back the previous drop and stores the new one. After a drop of
            // 0.10 the next must exceed 0.095, so a frame that barely moves the gun fails even
            // though it moves. The first frame compares with 0.
            EXPECT_GT(drop, 0.95f * std::exchange(lastDrop, drop)) << rate;
        }
    }
}

/// Four guns that fire without a break, for rounds of the same length.
class LongMatch : public VersusTest {
protected:
    // Each volley takes 0.1 + 0.15 seconds, so four make a second and Fight(8) fires up to 32. The
    // callback runs 0.1 seconds after the shots, and the loop ends early once the round is no
    // longer live.
    void Fight(int seconds, const std::function<void()>& everyVolley = {}) {
        for (int volley = 0; volley < 4 * seconds && Match().IsRoundLive(); ++volley) {
            for (GunPlayer2D* gun : GunPlayer2D::ActiveInstances()) gun->FireForAI(0.5f);
            RunSeconds(0.1);
            if (everyVolley) everyVolley();
            RunSeconds(0.15);
        }
    }

    // Runs until a round is live again and the match has completed one more than `finished`. While
    // the old round lives it defeats one fighter a pass; otherwise it confirms the standings with
    // Enter when they take input, or runs frames. Fight may already have ended the round, in which
    // case nobody more is defeated.
    void FinishRound() {
        while (!Match().IsRoundLive() || Match().CompletedVersusRounds() == finished) {
            if (Match().IsRoundLive()) KillOne();
            Match().IsStandingsInputReady() ? Tap(Key::Enter) : RunFrames();
        }
        ++finished;
    }

private:
    // Defeats the first living fighter and no other. The round is not live right after a kill, so
    // the match counts the survivors before the next one falls.
    static void KillOne() {
        for (GunPlayer2D* gun : GunPlayer2D::ActiveInstances()) {
            if (!gun->Health().IsDead()) return gun->Health().DefeatForDebug(Vec2::Up);
        }
    }

    // Must keep step with the manager's own count of completed rounds, which starts anew with a
    // match; a test here therefore starts only one.
    int finished = 0;
};

TEST_F(LongMatch, StaysWithinItsDrawCallsOnEveryMap) {
    constexpr int Budget = 100;
    options.screenSize = {320, 180};
    // The screen size is set before the engine restarts, and the game then has to be started again
    // on the new engine.
    RestartEngine();
    StartGame();
    StartMatch(4);
    int most = 0;
    for (const int map : MapRotation::VersusMapOrder) {
        EXPECT_EQ(Match().DebugCurrentMapIndex(), map);
        Fight(8, [&] {
            // The picture has to be drawn first, since the draw calls read next are the renderer's
            // count for it.
            DrawPicture();
            most = std::max(most, Renderer::Get().DrawCalls());
        });
        FinishRound();
    }
    RecordProperty("mostDrawCalls", most);
    EXPECT_LE(most, Budget);
}

TEST_F(LongMatch, DoesNotGatherObjects) {
    constexpr int Rotations = 9;
    constexpr int PoolGrowth = 30;
    StartMatch(4);
    std::vector<int> counts;
    for (int rotation = 0; rotation < Rotations; ++rotation) {
        for (int round = 0; round < MapRotation::VersusMapCount; ++round) {
            Fight(4);
            FinishRound();
        }
        counts.push_back(CountObjects(World::Get().Roots()));
    }
    RecordProperty("objects", testing::PrintToString(counts));
    // Compared with the second rotation, not the first, so that pools filled early do not count as
    // growth. Seven rotations follow it: five objects left behind in each would make 35 and fail.
    EXPECT_LE(counts.back(), counts[1] + PoolGrowth) << testing::PrintToString(counts);
}

} // namespace
} // namespace Wexmoral::TwoD
