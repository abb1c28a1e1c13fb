/*
 * Runs SceneRouter inside a live engine and checks which scene stands afterwards, which pictures
 * stay cached and whether the bundle is still in memory. The tests begin in the main menu, ask for
 * a load or a prewarm, and run frames before they look, because a request takes effect on later
 * frames. Failures are provoked through the base fixture: a deleted picture breaks the arena's
 * content, and brokenScene makes the scene's builder throw. WriteContent puts the files back, so
 * one test can go from a failure to a load that works.
 */
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "startup_test.h"

namespace Wexmoral::Core {
namespace {

class SceneRouterTest : public StartupTest {
protected:
    SceneRouterTest() {
        // The base constructor has already restarted the engine on its temporary folder, written
        // the catalog there and registered both scenes, so what is initialized here is the test's
        // own content.
        SceneLoader::Get().InitializeCatalog();
        SceneLoader::Get().Activate(MainMenuSceneName);
        Settle();
    }

    void Settle() { RunFrames(6); }

    /// The address of the same picture, outside the arena's bundles.
    std::string CopyOfThePictureOutsideTheBundles() {
        // The catalog names only art/splash as a bundle, so a copy under art/elsewhere belongs to
        // none and has to be read by its own address.
        constexpr const char* Elsewhere = "art/elsewhere/WindowIcon";
        for (const char* extension : {".png", ".json"}) {
            Write(
                std::string(Elsewhere) + extension,
                ReadWholeFile(ToPath(options.contentFolder) / (std::string(SpriteAddress) + extension), LargestTestFile)
                    .value());
        }
        return Elsewhere;
    }

    /// A sprite that is in memory loads even when its file is gone.
    bool IsBundleInMemory() {
        // With the file gone, a load can succeed only from memory, and a ContentError means that
        // the disk was needed.
        Remove(PictureFile);
        bool loaded = true;
        try {
            Sprite::Load(SpriteAddress);
        } catch (const ContentError&) {
            loaded = false;
        }
        // The picture has to be back before the next call, whose Remove fails the test when there
        // is no file to delete.
        WriteContent();
        return loaded;
    }
};

TEST_F(SceneRouterTest, LoadsOnALaterFrameAndDropsASecondRequest) {
    Time::SetScale(0);
    SceneRouter::Load(ArenaSceneName, [] { ADD_FAILURE(); });
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Scene(), MainMenuSceneName);

    // A scale unlike the 1 that a request sets at once shows that the second request is dropped
    // whole: it changes neither the scene nor the time scale.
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
    // The content is repaired first, so that the third failure can come from the throwing builder
    // alone.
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
    // Here the scene being left is the one that cannot be built again, so unlike other failed
    // loads this one ends in the main menu, whose builder still works.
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

TEST_F(SceneRouterTest, LeavingASceneLetsGoOfThePicturesThatTheNextDoesNotLoad) {
    const std::string beyond = CopyOfThePictureOutsideTheBundles();
    bool readsBeyond = true;
    // Registers the arena anew with a list of pictures to read. The list captures readsBeyond by
    // reference, so a later visit sees the flag as it stands then.
    SceneLoader::Get().RegisterScene(
        ArenaSceneName, [] { SceneObject::Create("Arena root"); },
        [&] { return readsBeyond ? std::vector{beyond} : std::vector<std::string>(); });
    const auto visit = [&](const char* scene) {
        SceneRouter::Load(scene);
        Settle();
        ASSERT_EQ(Scene(), scene);
    };
    const auto cached = [](const std::string& address) { return Content::Get().IsCached<const Sprite>(address); };
    visit(ArenaSceneName);
    ASSERT_TRUE(cached(SpriteAddress) && cached(beyond));
    visit(ArenaSceneName);
    EXPECT_TRUE(cached(SpriteAddress) && cached(beyond)) << "a scene that loads them again keeps them";
    readsBeyond = false;
    visit(ArenaSceneName);
    EXPECT_TRUE(cached(SpriteAddress));
    EXPECT_FALSE(cached(beyond)) << "the same scene, built without it";

    SpritePtr shown = Sprite::Load(SpriteAddress);
    visit(MainMenuSceneName);
    EXPECT_TRUE(cached(SpriteAddress)) << "nor does one go that something still shows";
    readsBeyond = true;
    visit(ArenaSceneName);
    // Let go while the arena is still up, so that leaving it for the menu is what drops the
    // picture.
    shown.reset();
    visit(MainMenuSceneName);
    EXPECT_FALSE(cached(SpriteAddress));
    EXPECT_FALSE(cached(beyond));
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
    // No frame runs between the two calls, so the load must claim the prewarm within Load itself.
    SceneRouter::CancelSceneDependencyPreload(ArenaSceneName);
    EXPECT_TRUE(IsBundleInMemory());
}

TEST_F(SceneRouterTest, AFailedPrewarmWarnsAndIsForgotten) {
    Remove(PictureFile);
    // The arena stands here twice because a failed prewarm that was still remembered would swallow
    // the second warning and lower the count.
    for (const char* scene : {ArenaSceneName, ArenaSceneName, "Nowhere", "  "}) {
        SceneRouter::PrewarmSceneDependencies(scene);
        Settle();
    }
    EXPECT_EQ(TakeLogged("[SceneRouter] Scene dependency preload failed: "), 3);
}

TEST_F(SceneRouterTest, PicturesBeyondTheBundlesAreReadAheadAndHeldUntilTheSceneIsBuilt) {
    const std::string beyond = CopyOfThePictureOutsideTheBundles();
    bool heldWhileBuilt = false;
    SceneLoader::Get().RegisterScene(
        ArenaSceneName,
        [&] {
            // As a map frees the backdrops that nothing shows before it builds its own.
            Content::Get().ReleaseIfUnused<const Sprite>(beyond);
            heldWhileBuilt = Content::Get().IsCached<const Sprite>(beyond);
            SceneObject::Create("Arena root");
        },
        [&] {
            return std::vector<std::string>{beyond, "art/elsewhere/Missing"};
        });

    SceneRouter::Load(ArenaSceneName, [] { ADD_FAILURE() << "a missing picture is the build's to report"; });
    Settle();
    EXPECT_EQ(Scene(), ArenaSceneName);
    EXPECT_TRUE(heldWhileBuilt);
    Content::Get().ReleaseIfUnused<const Sprite>(beyond);
    EXPECT_FALSE(Content::Get().IsCached<const Sprite>(beyond)) << "let go once the scene is built";
}

} // namespace
} // namespace Wexmoral::Core
