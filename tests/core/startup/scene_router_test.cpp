#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "startup_test.h"

namespace Wexmoral::Core {
namespace {

class SceneRouterTest : public StartupTest {
protected:
    SceneRouterTest() {
        SceneLoader::Get().InitializeCatalog();
        SceneLoader::Get().Activate(MainMenuSceneName);
        Settle();
    }

    void Settle() { RunFrames(6); }

    /// A sprite that is in memory loads even when its file is gone.
    bool IsBundleInMemory() {
        Remove(PictureFile);
        bool loaded = true;
        try {
            Sprite::Load(SpriteAddress);
        } catch (const ContentError&) {
            loaded = false;
        }
        WriteContent();
        return loaded;
    }
};

TEST_F(SceneRouterTest, LoadsOnALaterFrameAndDropsASecondRequest) {
    Time::SetScale(0);
    SceneRouter::Load(ArenaSceneName, [] { ADD_FAILURE(); });
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Scene(), MainMenuSceneName);

    Time::SetScale(0.5f);
    SceneRouter::Load(MainMenuSceneName);
    Settle();
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_EQ(Scene(), ArenaSceneName);
    EXPECT_FALSE(World::Find("MainMenu root"));
    EXPECT_FALSE(SceneRouter::IsLoading());
}

TEST_F(SceneRouterTest, AFailedLoadTellsItsCallerAndLeavesTheOldScene) {
    const auto expectFailure = [&](const std::string& scene) {
        int failures = 0;
        SceneRouter::Load(scene, [&] { ++failures; });
        Settle();
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(TakeLogged("[SceneRouter] The content scene load failed: " + scene + '\n'), 1);
        EXPECT_EQ(Scene(), MainMenuSceneName);
        EXPECT_TRUE(World::Find("MainMenu root"));
    };
    expectFailure("Nowhere");
    Remove(PictureFile);
    expectFailure(ArenaSceneName);
    WriteContent();
    brokenScene = ArenaSceneName;
    expectFailure(ArenaSceneName);

    brokenScene.clear();
    SceneRouter::Load(ArenaSceneName);
    Settle();
    EXPECT_EQ(Scene(), ArenaSceneName);
}

TEST_F(SceneRouterTest, AReloadThatCannotBeBuiltFallsBackToTheMainMenu) {
    SceneRouter::Load(ArenaSceneName);
    Settle();
    brokenScene = ArenaSceneName;
    int failures = 0;
    SceneRouter::Load(ArenaSceneName, [&] { ++failures; });
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(TakeLogged("[SceneRouter] The content scene load failed: " + std::string(ArenaSceneName)), 1);
    EXPECT_EQ(Scene(), MainMenuSceneName);
    EXPECT_TRUE(World::Find("MainMenu root"));
    EXPECT_FALSE(SceneRouter::IsLoading());
}

TEST_F(SceneRouterTest, APrewarmHoldsItsBundlesUntilItIsCancelled) {
    SceneRouter::PrewarmSceneDependencies(ArenaSceneName);
    Settle();
    EXPECT_TRUE(IsBundleInMemory());
    SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
    EXPECT_FALSE(IsBundleInMemory());

    SceneRouter::PrewarmSceneDependencies(ArenaSceneName);
    SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
    Settle();
    EXPECT_FALSE(IsBundleInMemory()) << "cancelled before the bundle had arrived";
}

TEST_F(SceneRouterTest, APrewarmThatALoadHasClaimedCannotBeCancelled) {
    SceneRouter::PrewarmSceneDependencies(ArenaSceneName);
    Settle();
    SceneRouter::Load(ArenaSceneName);
    SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
    EXPECT_TRUE(IsBundleInMemory());
}

TEST_F(SceneRouterTest, AFailedPrewarmWarnsAndIsForgotten) {
    Remove(PictureFile);
    for (const char* scene : {ArenaSceneName, ArenaSceneName, "Nowhere", "  "}) {
        SceneRouter::PrewarmSceneDependencies(scene);
        Settle();
    }
    EXPECT_EQ(TakeLogged("[SceneRouter] Scene dependency preload failed: "), 3);
}

} // namespace
} // namespace Wexmoral::Core
