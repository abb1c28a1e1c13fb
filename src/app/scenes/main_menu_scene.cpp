#include "app/campaign_catalog.h"
#include "app/scenes/audio_player.h"
#include "app/scenes/menu_scenery.h"
#include "app/scenes/scenes.h"
#include "arena/maps/map_template.h"
#include "engine/content/scene_loader.h"
#include "engine/render/renderer.h"
#include "engine/text/glyph_atlas.h"
#include "ui/foundation/ui_motion.h"
#include "ui/foundation/widgets.h"
#include "ui/menus/home/main_menu.h"
#include "ui/menus/language/main_menu_language_selector.h"
#include "ui/menus/selection/player_silhouette.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::App {

std::vector<std::string> MainMenuScenePictures() {
    return UI::MainMenuLanguageSelector::FlagsShownFirst();
}

ShaderUses MainMenuSceneShaders() {
    return ShaderUses().Add(MenuBackdropShader);
}

void MainMenuSceneWaysAhead() {
    // Beside those that the splash drew in the window before it: the scenery, the glyphs' pages and the buttons'
    // surface. The flags are of the splash's wordmark's kind.
    DrawMenuSceneryAhead();
    const auto plain = std::make_shared<Material>(Shader::Default());
    const Renderer::SceneKind screen = Renderer::StraightToScreen();
    Renderer::Get().DrawAhead(plain, GlyphAtlas::PageOfOneTexel(), screen);
    Renderer::Get().DrawAhead(plain, UI::UiMotion::GetControlSurfaceSprite()->texture, screen);
}

void BuildMainMenuScene() {
    constexpr int HomeSortingOrder = 0;
    constexpr int SettingsSortingOrder = 50;

    CreateAudioPlayer();
    BuildMenuScenery();
    // Read while the menu is shown, so that the frame that starts the first match or level need not.
    TwoD::MapLibrary::ReadAhead();

    auto& menu = UI::Widgets::CreateScreenCanvas("MainMenuCanvas", HomeSortingOrder).Object().Add<UI::MainMenu>();
    menu.campaignSelectionCatalog = BuildCampaignSelectionCatalog();
    menu.settingsMenu = UI::SettingsMenu::CreateForMainMenu(
        UI::Widgets::CreateScreenCanvas("SettingsCanvas", SettingsSortingOrder).Object());
    // The players' figure, painted as a page shows it: the home page's notice of the multiplayer it unlocks, or the
    // pages before a fight. A fight shows none.
    SceneLoader::Get().ReleaseWithScene({UI::PlayerSilhouetteName});
}

} // namespace Wexmoral::App
