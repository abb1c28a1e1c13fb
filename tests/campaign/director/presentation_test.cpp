/*
 * Plays the campaign's staged moments in the real arena scene: the first intro, the menu fallback
 * when a map or fighter cannot be made, and the reveal of clones. The tests drive the director
 * through its flow states and then look for what the staging may leave behind, such as a fade
 * overlay, a changed time scale or hidden bodies. Failures are provoked by swapping the map
 * library or the player template of the loaded scene, so the swap has to come after the scene
 * exists.
 */
#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_template.h"
#include "campaign/levels/campaign_level_generator.h"
#include "combat/attachments/powerup_inventory.h"
#include "director_test.h"
#include "engine/content/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "ui/foundation/scene_transition.h"
#include "versus/round_manager.h"

namespace Wexmoral::TwoD {
namespace {

class PresentationTest : public DirectorTest {
protected:
    static ArenaMapManager2D& Maps() { return *World::FindFirst<ArenaMapManager2D>(); }

    // The intro is requested before the scene loads, and the wait ends as soon as the campaign
    // manager exists. The caller thus gets control while the intro is still running.
    void EnterAsANewPlayer() {
        Core::GameConfig::RequestFirstCampaignIntro();
        UI::SceneTransition::CreateAndStart(Core::ArenaSceneName);
        ASSERT_TRUE(RunUntil([] { return World::FindFirst<CampaignManager2D>() != nullptr; }));
    }

    // Searches the generated records from level 1 upwards, so the tests need no fixed level
    // number. A chapter without clones throws, which fails the test instead of letting it play a
    // level that proves nothing.
    static int FirstCloneLevel(int chapter) {
        for (int level = 1; level <= Core::CampaignProgressService::MaxLevelForChapter(chapter); ++level) {
            const CampaignLevel2D record = CampaignLevelGenerator2D::GetLevel(chapter, level);
            if (std::ranges::any_of(record.enemies, &CampaignEnemySpawn2D::CopiesPlayerLoadout)) return level;
        }
        throw std::logic_error("The chapter has no clones.");
    }

    static bool IsInView(const GunPlayer2D* gun) { return gun->bodyRenderer->Enabled(); }
};

TEST_F(PresentationTest, TheIntroRefusesInputAndEndsAtTheStartGate) {
    Select(1, 1);
    EnterAsANewPlayer();
    const double began = Time::UnscaledNow();
    const float hiddenScale = Player().Object().LocalScale().y;
    RunSeconds(1.5);
    EXPECT_NEAR(Maps().ArenaFrameIntroReveal(), 0.5f, 0.06f);
    Tap(Key::Escape);
    Tap(Key::Space);
    EXPECT_EQ(Director().FlowState(), State::Loading);

    ASSERT_TRUE(Reaches(State::WaitingForStart));
    // The intro's length grows with the number of enemies: one gives 2.7 + 0.48 = 3.18 seconds,
    // three give 4.14. Unscaled time is used so that the game's time scale does not affect the
    // measurement.
    EXPECT_NEAR(Time::UnscaledSince(began), 2.7 + 0.48 * Director().RemainingEnemies(), 0.2);
    // The player was at a hundredth of its full height when the intro began, and has to be back at
    // full size by the start gate.
    EXPECT_NEAR(Player().Object().LocalScale().y, 100 * hiddenScale, 1e-4f);
    EXPECT_FALSE(World::Find("FadeOverlay"));
}

TEST_F(PresentationTest, AnIntroThatIsCutShortLeavesEverythingInView) {
    Select(1, 1);
    EnterAsANewPlayer();
    Director().LoadLevel(1, true);
    RunFrames(2);
    EXPECT_EQ(Maps().ArenaFrameIntroReveal(), 1);
    EXPECT_FALSE(World::Find("FadeOverlay"));
    EXPECT_EQ(Director().FlowState(), State::WaitingForStart);
}

TEST_F(PresentationTest, ABrokenMapLeadsBackToTheMenuWithNoOverlayLeft) {
    // An empty library has no template to give, so the next map request fails while the map
    // already standing is untouched.
    const auto breakMaps = [] { Maps().library = std::make_shared<MapLibrary>(); };
    const auto expectMenu = [&](std::string_view complaint) {
        ASSERT_TRUE(ReachesMenu());
        RunFrames(2);
        EXPECT_FALSE(World::Find("FadeOverlay"));
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_EQ(TakeLogged(complaint), 1);
        TakeLogged("[ArenaMapManager2D]");
    };

    Select(1, 1);
    EnterAsANewPlayer();
    breakMaps();
    Director().LoadLevel(1, true);
    expectMenu("Failed to load map template");

    // Here the break comes during play, so the failure shows up when the next level's map is
    // prepared after the win, with a different complaint from that of a direct load.
    Play(1, 1);
    breakMaps();
    DefeatEnemies();
    Continue();
    expectMenu("Failed to prepare map template");
}

TEST_F(PresentationTest, FightersThatCannotBeBuiltLeadBackToTheMenu) {
    // Being static, the flag can be read by the template's lambda without a capture, and flipping
    // it affects guns built from then on.
    static bool broken;
    const Connection loaded = World::Get().sceneLoaded.Connect([](const std::string& scene) {
        if (scene != Core::ArenaSceneName) return;
        RoundManager2D& match = *World::FindFirst<RoundManager2D>();
        // The init capture copies the original builder before the assignment replaces it, so the
        // wrapper calls the original and not itself. The hook runs on each arena load because a
        // new scene brings a new RoundManager2D.
        match.playerTemplate = [build = match.playerTemplate]() -> SceneObject& {
            if (broken) throw ContentError("A sprite is missing.");
            return build();
        };
    });
    const auto expectMenu = [&] {
        ASSERT_TRUE(ReachesMenu());
        RunFrames(2);
        EXPECT_EQ(TakeLogged("could not be built: A sprite is missing."), 1);
        TakeLogged("A sprite is missing.");
        EXPECT_FALSE(World::Find("FadeOverlay"));
        EXPECT_EQ(Time::Scale(), 1);
    };

    // A retry rebuilds the level behind the curtain.
    broken = false;
    Play(1, 1);
    broken = true;
    Defeat(Player());
    Continue();
    expectMenu();

    // A win slides in the next level, whose enemies are built while the result shows and during the slide.
    broken = false;
    Play(1, 1);
    DefeatEnemies();
    broken = true;
    Continue();
    expectMenu();
}

TEST_F(PresentationTest, ClonesStayHiddenThroughTheSlideAndAreRevealedOnce) {
    Select(4, 13);
    // Starts one level early, so that the clones arrive by the slide after a win and not by a
    // direct load.
    Play(4, FirstCloneLevel(4) - 1);
    DefeatEnemies();
    Continue();
    ASSERT_TRUE(RunUntil([] {
        // The check sits inside the polled condition, so a clone that showed for a moment during
        // the slide would fail too, not just one visible at its end.
        EXPECT_TRUE(std::ranges::none_of(Enemies(), IsInView));
        return Director().CloneRevealActive();
    }));
    RunSeconds(1);
    EXPECT_TRUE(World::Find("Ghost_0"));
    EXPECT_TRUE(std::ranges::none_of(Enemies(), IsInView));

    Start();
    // Inactive objects are searched as well, so a reveal that was merely switched off would still
    // be found.
    EXPECT_FALSE(World::Find("CampaignCloneReveal", Search::IncludeInactive));
    const auto optic = [](const GunPlayer2D& gun) {
        return gun.Object().Get<PowerupInventory2D>()->GetMountedPowerup(AttachmentSlot2D::Optic);
    };
    // Two guns without an optic would also compare equal, so the player's has to exist before the
    // clones' are matched against it.
    ASSERT_TRUE(optic(Player()));
    for (const GunPlayer2D* clone : Enemies()) {
        EXPECT_TRUE(IsInView(clone));
        EXPECT_EQ(optic(*clone), optic(Player()));
    }

    Defeat(Player());
    DefeatEnemies();
    Continue();
    // This time the level reaches Playing without a call to Start, and the clones are in view at
    // once, with no second reveal.
    ASSERT_TRUE(Reaches(State::Playing));
    EXPECT_TRUE(std::ranges::all_of(Enemies(), IsInView));
}

} // namespace
} // namespace Wexmoral::TwoD
