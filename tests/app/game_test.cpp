#include "support/game_test.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>

#include "arena/maps/arena_map_manager.h"
#include "arena/maps/map_background_catalog.h"
#include "core/session/game_config.h"
#include "core/startup/startup_error_box.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/pictures.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral {
namespace {

TEST_F(GameTest, EachStartRunsTheHooksAnewAndReachesBothScenes) {
    for (const auto& [locale, language] :
         {std::pair{"fr_FR", UI::GameLanguage::French}, std::pair{"ja_JP", UI::GameLanguage::Japanese}}) {
        options.locale = locale;
        RestartEngine();
        StartGame();
        EXPECT_EQ(World::Get().SceneName(), Core::MainMenuSceneName);
        EXPECT_EQ(UI::GameLocalization::CurrentLanguage(), language);
        LoadScene(Core::ArenaSceneName);
        LoadScene(Core::MainMenuSceneName);
        Core::SceneRouter::Load(Core::ArenaSceneName); // left unfinished for the next start
    }
}

/// Draws every frame, as a window does, so that the programs that each scene draws with are compiled where they are.
class ScenePrograms : public GameTest {
protected:
    ScenePrograms() {
        options.screenSize = {480, 270};
        RestartEngine();
    }

    void DrawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            DrawPicture();
        }
    }

    /// Over its load and its first frames: how many programs its frames compiled, from its first on.
    int CompiledInFramesOf(const std::string& scene) {
        int atItsStart = -1;
        const Connection loaded = World::Get().sceneLoaded.Connect(
            [&](const std::string&) { atItsStart = Renderer::Get().ProgramsCompiled(); });
        Core::SceneRouter::Load(scene);
        for (int frame = 0; frame < 600 && Core::SceneRouter::IsLoading(); ++frame) DrawFrames(1);
        EXPECT_EQ(World::Get().SceneName(), scene);
        DrawFrames(60);
        return Renderer::Get().ProgramsCompiled() - atItsStart;
    }
};

TEST_F(ScenePrograms, EachSceneHasItsProgramsBeforeItsFirstFrameAndLeavingOneGivesBackWhatItAloneUsed) {
    // The splash is not drawn here: the menu is loaded again once the device is there.
    StartGame();
    DrawFrames(1);
    EXPECT_EQ(CompiledInFramesOf(Core::MainMenuSceneName), 0);
    const Gl::ShaderCensus home = Renderer::Get().CountShaders();
    EXPECT_GT(home.programs, 0);

    for (int match = 0; match < 2; ++match) {
        EXPECT_EQ(CompiledInFramesOf(Core::ArenaSceneName), 0) << "match " << match;
        const Gl::ShaderCensus arena = Renderer::Get().CountShaders();
        EXPECT_GT(arena.programs, home.programs);
        EXPECT_EQ(arena.stages, 0) << "a linked program keeps its stages";

        EXPECT_EQ(CompiledInFramesOf(Core::MainMenuSceneName), 0) << "match " << match;
        const Gl::ShaderCensus back = Renderer::Get().CountShaders();
        EXPECT_EQ(back.programs, home.programs) << "match " << match;
        EXPECT_EQ(back.stages, 0);
    }
}

TEST_F(ScenePrograms, WithTheDriversCacheColdTheSplashDrawsTheWaysOfTheHomePagesFirstFramesAhead) {
    // Each stage takes long enough to compile that it was not found in the driver's cache, as on a first launch: the
    // rasteriser then compiles machine code where a program is first drawn in each way, ahead or in a frame.
    double now = 0;
    Renderer::Get().deviceClock = [&now] { return now += 0.01; };
    int aheadAtHome = -1, firstDrawnAtHome = -1, stallsAtHome = -1;
    const Connection loaded = World::Get().sceneLoaded.Connect([&](const std::string& scene) {
        if (scene != Core::MainMenuSceneName) return;
        aheadAtHome = Renderer::Get().WaysDrawnAhead();
        firstDrawnAtHome = Renderer::Get().WaysFirstDrawn();
        stallsAtHome = Renderer::Get().ProgramsCompiledWhereDrawn();
    });
    // The splash's frames drawn as the window draws them, each with its share of the work ahead.
    const auto drawFrame = [] {
        Window::EnsureOffscreenContext();
        Renderer::Get().DrawAndFinish();
    };
    App::StartGame({});
    for (int frame = 0; frame < 600 && World::Find("Bootstrap"); ++frame) {
        RunFrames(1);
        drawFrame();
    }
    ASSERT_EQ(World::Get().SceneName(), Core::MainMenuSceneName);
    ASSERT_GE(firstDrawnAtHome, 0);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        drawFrame();
    }
    // The backdrop over its blank, the guns' grey pictures, a glyphs' page and the buttons' surface, each in the
    // frame's own picture, where the splash drew only its ground and its wordmark.
    EXPECT_EQ(aheadAtHome, 4);
    EXPECT_EQ(Renderer::Get().WaysFirstDrawn() - firstDrawnAtHome, 0) << "ways first drawn in the home page's frames";
    EXPECT_EQ(Renderer::Get().ProgramsCompiledWhereDrawn() - stallsAtHome, 0);
}

using SceneTargets = ScenePrograms;

TEST_F(SceneTargets, EachSceneIsDrawnThroughTargetsOfItsOwnThatGoWithIt) {
    StartGame();
    DrawFrames(2);
    const std::size_t home = Renderer::Get().TargetBytes();
    // Whatever a scene was drawn through is gone when the next starts, before that one draws its first frame.
    std::size_t heldAtStart = 0;
    const Connection started =
        World::Get().sceneLoaded.Connect([&](const std::string&) { heldAtStart = Renderer::Get().TargetBytes(); });

    for (const Core::GameMode mode :
         {Core::GameMode::LocalVersus, Core::GameMode::Campaign, Core::GameMode::LocalVersus}) {
        Core::GameConfig::SetMode(mode);
        CompiledInFramesOf(Core::ArenaSceneName);
        EXPECT_EQ(heldAtStart, 0u) << "the menu's";
        // Four samples of half floats, at the least.
        EXPECT_GE(Renderer::Get().TargetBytes(), std::size_t{480} * 270 * 8 * 4);

        CompiledInFramesOf(Core::MainMenuSceneName);
        EXPECT_EQ(heldAtStart, 0u) << "the arena's";
        EXPECT_EQ(Renderer::Get().TargetBytes(), home);
    }
}

TEST_F(SceneTargets, AFightOrALevelLeftForTheMenuLeavesNoneOfItsTargetsProgramsOrPictures) {
    StartGame();
    DrawFrames(1);
    CompiledInFramesOf(Core::MainMenuSceneName);
    const Gl::ShaderCensus home = Renderer::Get().CountShaders();
    const std::size_t homeTargets = Renderer::Get().TargetBytes();
    // The effects' shared materials keep their pictures for the next arena: the first visit may add those. So may a
    // match, whose guns give back the attachments' pictures: the menu, whose first load here came before the device,
    // then reads them again and sends them to the card, as a launch's home page does.
    std::optional<std::size_t> picturesAfterTheFirst;

    for (const Core::GameMode mode : {Core::GameMode::LocalVersus, Core::GameMode::Campaign,
                                      Core::GameMode::LocalVersus, Core::GameMode::Campaign}) {
        const std::string after = fmt::format("after the arena in mode {}", static_cast<int>(mode));
        Core::GameConfig::SetMode(mode);
        CompiledInFramesOf(Core::ArenaSceneName);
        // The live map's backdrop stands for the arena's own pictures: a fight may send fewer than the menu holds, so
        // their count tells nothing. The fight's others are followed one by one in the arena's own tests.
        const SpriteRenderer* backdrop = TwoD::MapBackgroundCatalog2D::Load()->FindBackdrop(
            World::FindFirst<TwoD::ArenaMapManager2D>()->CurrentMapRoot());
        ASSERT_TRUE(backdrop && backdrop->sprite) << after;
        const std::weak_ptr<const Texture> arenaBackdrop = backdrop->sprite->texture;

        CompiledInFramesOf(Core::MainMenuSceneName);
        const Gl::ShaderCensus back = Renderer::Get().CountShaders();
        EXPECT_EQ(back.programs, home.programs) << after;
        EXPECT_EQ(back.stages, 0) << after;
        EXPECT_EQ(Renderer::Get().TargetBytes(), homeTargets) << after;
        const std::size_t pictures = Renderer::Get().PicturesOnTheCard();
        EXPECT_TRUE(arenaBackdrop.expired()) << after;
        EXPECT_EQ(pictures, picturesAfterTheFirst.value_or(pictures)) << after;
        picturesAfterTheFirst = pictures;
    }
}

TEST_F(GameTest, ContentThatWasMissingAtLaunchIsWholeAfterRetry) {
    const TemporaryFolder folder;
    const std::string link = folder.Path() + "/content";
    const std::string baked = std::exchange(options.contentFolder, link);
    RestartEngine();
    App::StartGame({});
    RunSeconds(0.2);
    EXPECT_EQ(TakeLogged("Local content initialization failed"), 1);
    EXPECT_GT(TakeLogged("[Text]"), 0);

    std::filesystem::create_directory_symlink(baked, link);
    World::FindFirst<HotUpdate::StartupErrorBox>()->retryPressed.Emit();
    const SceneObject* logo = World::Find("StudioLogo");
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->Get<Image>()->sprite && logo->Get<Image>()->IsActiveAndEnabled());
    EXPECT_TRUE(RunUntil([] { return World::Get().SceneName() == Core::MainMenuSceneName; }));
}

} // namespace
} // namespace Wexmoral
