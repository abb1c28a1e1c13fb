#include "support/game_test.h"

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

} // namespace
} // namespace Wexmoral
