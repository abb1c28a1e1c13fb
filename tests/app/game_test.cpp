#include "support/game_test.h"

#include <filesystem>

#include "core/startup/startup_error_box.h"
#include "engine/ui/image.h"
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
