#include "app/scenes/audio_player.h"
#include "app/scenes/menu_scenery.h"
#include "app/scenes/scenes.h"
#include "arena/arena_stage.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_manager.h"
#include "campaign/enemies/enemy_archetype.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/fighter_template.h"
#include "core/session/game_config.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/screen.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"
#include "feel/effects/screen/arena_camera.h"
#include "ui/foundation/widgets.h"
#include "versus/round_manager.h"

namespace Wexmoral::App {
namespace {

constexpr std::string_view EnemiesBundle = "art/enemies";

/// The HUD is drawn with the scene, so that the pause menu and the fade between scenes can cover it.
constexpr int HudSortingOrder = 50;
// The usual scaler would lay the progress line on the arena's frame. On a phone it would also shrink that line to seven
// pixels, and put the top-right score under the pause button. On a PC the HUD grows and shrinks with the arena's view,
// so that in no window shape the frame runs into the scores or the line.
constexpr CanvasScaler LandscapeHudScaler{.reference{1520, 855}, .fitInside = true};
constexpr CanvasScaler PortraitHudScaler{.reference{600, 1300}, .match = 0};
/// Above the line on which most levels open, so that a prompt hides neither the guns nor the tutorial's aim line.
constexpr Vec2 SoloPromptPosition{0, 160};

Label& CreateHudText() {
    Canvas& canvas = Canvas::Create("HudCanvas", HudSortingOrder);
    canvas.cameraSpace = true;
    canvas.SetScaler(Screen::IsPortrait() ? PortraitHudScaler : LandscapeHudScaler);
    return UI::Widgets::CreateText(canvas, "HudText", {}, {.anchor = Align::Top, .size{480, 48}, .position{0, -20}},
                                   24);
}

Label& CreateMessageText() {
    Canvas& canvas = UI::Widgets::CreateScreenCanvas("MessageCanvas", HudSortingOrder);
    canvas.cameraSpace = true;
    const Vec2 position = Core::GameConfig::IsSoloMode() ? SoloPromptPosition : Vec2::Zero;
    Label& text =
        UI::Widgets::CreateText(canvas, "WinText", {}, {.size{880, 160}, .position = position}, 104, {.bold = true});
    text.style.wrap = false;
    // It has to read over whatever glows in the middle of the map.
    auto& outline = text.Object().Add<UiOutline>();
    outline.color = UI::Palette::Ink.WithAlpha(0.8f);
    outline.offset = {2.5f, -2.5f};
    return text;
}

} // namespace

std::vector<std::string> ArenaScenePictures() {
    if (!Core::GameConfig::IsSoloMode())
        return TwoD::ArenaMapManager2D::VersusOpeningBackdrops(Core::GameConfig::VersusPlayerCount());
    return TwoD::CampaignManager2D::OpeningBackdrops();
}

std::vector<std::string> ArenaSceneShaders() {
    // Any map and mechanic may slide in, any enemy, attachment or effect come up, and the settings change the quality
    // at any time: the arena may draw with every shader but the menu's.
    std::vector<std::string> shaders = Shader::Names();
    std::erase(shaders, MenuBackdropShader);
    return shaders;
}

void BuildArenaScene() {
    CreateAudioPlayer();
    TwoD::CreateArenaCamera();

    auto& manager = SceneObject::Create("RoundManager2D").Add<TwoD::RoundManager2D>();
    manager.playerTemplate = TwoD::BuildFighter;
    manager.mapManager = TwoD::BuildArenaStage();
    manager.arenaShrink = World::FindFirst<TwoD::ArenaShrink2D>(Search::IncludeInactive);
    manager.powerupSpawner = TwoD::BuildPowerupSpawner();
    manager.winnerCrownSprite = Sprite::Load("art/versus/WinnerCrown");
    manager.hudText = CreateHudText();
    manager.winText = CreateMessageText();
    if (Core::GameConfig::IsSoloMode()) {
        manager.enemyArchetypes = TwoD::EnemyArchetype2D::Shipped();
    } else {
        // A match has no enemies: their pictures, read with the scene's other bundles, need not stay.
        SceneLoader::Get().ReleaseBundle(EnemiesBundle);
    }
}

} // namespace Wexmoral::App
