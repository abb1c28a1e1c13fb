#include "app/scenes/audio_player.h"
#include "app/scenes/scenes.h"
#include "arena/arena_stage.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/fighter_template.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "feel/effects/screen/arena_camera.h"
#include "ui/foundation/widgets.h"
#include "versus/round_manager.h"

namespace Wexmoral::App {
namespace {

constexpr int HudSortingOrder = 50;
/// The usual scaler would shrink the HUD's small print to seven pixels on a phone, and slide the top-right score
/// under the pause button.
constexpr CanvasScaler PortraitHudScaler{.reference{540, 960}, .match = 0};

void CreateHudTexts(TwoD::RoundManager2D& manager) {
    const bool portrait = Screen::Width() < Screen::Height();
    Canvas& canvas = UI::Widgets::CreateScreenCanvas("HudCanvas", HudSortingOrder);
    if (portrait) canvas.SetScaler(PortraitHudScaler);
    const float width = portrait ? 480 : 1200;

    manager.hudText =
        UI::Widgets::CreateText(canvas, "HudText", {}, {.anchor = Align::Top, .size{width, 48}, .position{0, -20}}, 24);
    manager.winText =
        UI::Widgets::CreateText(canvas, "WinText", {}, {.size{width, 160}}, portrait ? 60 : 96, {.bold = true});
    auto& shadow = manager.winText->Object().Add<UiShadow>();
    shadow.color = UI::Palette::PrintedShadow;
    shadow.offset = {0, -4};
}

} // namespace

void BuildArenaScene() {
    CreateAudioPlayer();
    TwoD::CreateArenaCamera();

    auto& manager = SceneObject::Create("RoundManager2D").Add<TwoD::RoundManager2D>();
    manager.playerTemplate = TwoD::BuildFighter;
    manager.mapManager = TwoD::BuildArenaStage();
    manager.arenaShrink = World::FindFirst<TwoD::ArenaShrink2D>(Search::IncludeInactive);
    manager.powerupSpawner = TwoD::BuildPowerupSpawner();
    manager.winnerCrownSprite = Sprite::Load("art/versus/WinnerCrown");
    CreateHudTexts(manager);
}

} // namespace Wexmoral::App
