/*
 * Checks the overlay that covers the screen, loads a scene behind the cover and lifts again. Each
 * test starts in the main menu, starts a transition to the arena and runs time in steps to see
 * what has happened by then: covered but not loaded, loaded and lifted, held for the intro, or
 * failed.
 */
#include "ui/foundation/scene_transition.h"

#include "../../core/startup/startup_test.h"
#include "core/session/game_config.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "support/pictures.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

class SceneTransitionTest : public StartupTest {
protected:
    SceneTransitionTest() {
        Core::GameConfig::ResetTransientState();
        SceneLoader::Get().InitializeCatalog();
        SceneLoader::Get().Activate(Core::MainMenuSceneName);
        RunFrames(6);
    }

    // Asks at one point whether the interface would take a pointer there, which shows the overlay
    // without reaching into it.
    static bool BlocksPointers() { return UiEvents::IsOverUi({100, 100}); }
};

TEST_F(SceneTransitionTest, LoadsOnceCoveredEvenWhilePausedAndThenLifts) {
    // With time stopped, the transition can only finish if it does not run on scaled time.
    Time::SetScale(0);
    SceneTransition::CreateAndStart(Core::ArenaSceneName);
    EXPECT_TRUE(BlocksPointers());
    // At 0.3 seconds the old scene is still there; by 1 second the new one is in and the overlay
    // gone.
    RunSeconds(0.3);
    EXPECT_EQ(Scene(), Core::MainMenuSceneName);
    RunSeconds(0.7);
    EXPECT_EQ(Scene(), Core::ArenaSceneName);
    EXPECT_FALSE(BlocksPointers());
}

TEST_F(SceneTransitionTest, CoversTheMenuInEitherLayout) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        options.phone = phone;
        RestartEngine();
        // The restart undoes what the fixture set up, so the scenes, the catalogue and the main
        // menu are prepared again.
        InstallScenes();
        SceneLoader::Get().InitializeCatalog();
        SceneLoader::Get().Activate(Core::MainMenuSceneName);
        RunFrames(6);
        SceneObject::Create("Camera").Add<Camera>();
        // As the home page is drawn: on a phone, over the finished picture.
        Canvas& menu = Canvas::Create("Menu", 0);
        menu.cameraSpace = !phone;
        Widgets::CreateBackdrop(menu, "Backdrop", Palette::Paper);

        SceneTransition::CreateAndStart(Core::ArenaSceneName);
        RunSeconds(0.3);
        EXPECT_EQ(Scene(), Core::MainMenuSceneName);
        // The bright backdrop must be hidden: almost no red is left at a point it fills.
        EXPECT_LT(DrawPicture()->At(100, 100).ToColor().r, 0.05f);
    }
}

TEST_F(SceneTransitionTest, StaysBlackForTheFirstIntroUntilReleased) {
    Core::GameConfig::RequestFirstCampaignIntro();
    const Ref<SceneTransition> overlay = SceneTransition::CreateAndStart(Core::ArenaSceneName);
    // Twice the time in which a plain transition is over, yet the overlay is still there and
    // opaque.
    RunSeconds(2);
    ASSERT_TRUE(overlay->HeldForFirstCampaignIntro());
    EXPECT_EQ(overlay->Object().Get<CanvasGroup>()->alpha, 1);
    overlay->StartRoutine(overlay->ReleaseFirstCampaignIntro(0.9f));
    // The release takes 0.9 seconds: after 0.8 the overlay still exists, after 1.0 it is destroyed
    // and the reference is empty.
    RunSeconds(0.8);
    EXPECT_TRUE(overlay);
    RunSeconds(0.2);
    EXPECT_FALSE(overlay);
}

TEST_F(SceneTransitionTest, AFailedLoadLiftsTheOverlayAndTellsTheCaller) {
    brokenScene = Core::ArenaSceneName;
    Core::GameConfig::RequestFirstCampaignIntro();
    int failures = 0;
    // The caller connects after the start, so the failure must not be raised inside
    // CreateAndStart.
    const Connection told = SceneTransition::CreateAndStart(brokenScene).failed.Connect([&] { ++failures; });
    RunSeconds(1.2);
    EXPECT_EQ(TakeLogged("The content scene load failed"), 1);
    EXPECT_EQ(failures, 1);
    // The request for the intro is dropped too, or it would hold the next transition black.
    EXPECT_FALSE(Core::GameConfig::FirstCampaignIntroRequested());
    EXPECT_FALSE(BlocksPointers());
}

} // namespace
} // namespace Wexmoral::UI
