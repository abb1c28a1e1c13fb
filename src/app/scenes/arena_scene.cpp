#include "app/scenes/audio_player.h"
#include "app/scenes/menu_scenery.h"
#include "app/scenes/scenes.h"
#include "arena/arena_stage.h"
#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_manager.h"
#include "combat/attachments/attachment_art.h"
#include "combat/attachments/pickup_template.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/fighter_template.h"
#include "combat/projectiles/projectile_template.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/laser/laser_look.h"
#include "combat/weapon/repulsor_spray_look.h"
#include "core/session/game_config.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/screen.h"
#include "engine/render/shader.h"
#include "engine/render/shader_uses.h"
#include "engine/scene/world.h"
#include "feel/effects/effect_templates.h"
#include "feel/effects/neon_materials.h"
#include "feel/effects/screen/arena_camera.h"
#include "ui/foundation/ui_motion.h"
#include "ui/foundation/widgets.h"
#include "versus/round_manager.h"

namespace Wexmoral::App {
namespace {

constexpr std::string_view EnemiesBundle = "art/enemies";
constexpr std::string_view MechanicsBundle = "art/mechanics";
constexpr std::string_view VersusBundle = "art/versus";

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

ShaderUses ArenaSceneShaders() {
    // What any fight may draw with: the arena, its slides and the camera's passes at the visual settings of the moment,
    // and the guns, their shots, pickups and effects.
    ShaderUses uses;
    uses.Add(TwoD::ArenaStageShaders()).Add(TwoD::ArenaCameraShaders());
    uses.Add(TwoD::NeonMaterials::NeonShaderName).Add(TwoD::LaserLook::BeamShaderName);
    // Then the maps and the enemies that the mode brings, from the first round or level to the one after it.
    if (!Core::GameConfig::IsSoloMode()) {
        uses.Add(TwoD::PlayerVisual2D::BodyShaders(false));
        return uses.Add(TwoD::ArenaMapManager2D::VersusMapShaders(Core::GameConfig::VersusPlayerCount()));
    }
    if (const std::optional<ShaderUses> level = TwoD::CampaignManager2D::LevelShaders()) return uses.Add(*level);
    // A roguelike run that is yet to draw its seed may open on any stage.
    ShaderUses every = ShaderUses::Every();
    return every.Beyond(ShaderUses().Add(MenuBackdropShader));
}

void ArenaSceneWaysAhead() {
    const Renderer::SceneKind arena = TwoD::ArenaCameraSceneKind();
    // First what its first frame draws beside the camera's passes, a dozen ways that stood together on top of the
    // scene's new targets: the stage, the opening map's backdrop and its pieces' pictures, the guns, plain white and
    // the pause button.
    TwoD::DrawArenaStageAhead(arena);
    const auto plain = std::make_shared<Material>(Shader::Default());
    for (std::string& picture : ArenaScenePictures()) Renderer::Get().DrawAheadOver(plain, std::move(picture), arena);
    TwoD::DrawFighterAhead(arena);
    Renderer::Get().DrawAhead(plain, nullptr, arena);
    Renderer::Get().DrawAhead(plain, UI::UiMotion::GetControlSurfaceSprite()->texture, arena);
    // Then what a fight first draws later.
    TwoD::DrawProjectileAhead(arena);
    TwoD::EffectTemplates::DrawAhead(arena);
    TwoD::DrawPickupsAhead(arena);
    TwoD::DrawAttachmentArtAhead(arena);
    TwoD::DrawFighterAhead(arena);
    TwoD::LaserLook::DrawAhead(arena);
    TwoD::RepulsorSprayLook::DrawAhead(arena);
    if (!Core::GameConfig::IsSoloMode()) TwoD::RoundManager2D::DrawCrownAhead(arena);
}

void BuildArenaScene() {
    CreateAudioPlayer();
    TwoD::CreateArenaCamera();

    auto& manager = SceneObject::Create("RoundManager2D").Add<TwoD::RoundManager2D>();
    manager.playerTemplate = TwoD::BuildFighter;
    manager.mapManager = TwoD::BuildArenaStage();
    manager.arenaShrink = World::FindFirst<TwoD::ArenaShrink2D>(Search::IncludeInactive);
    manager.powerupSpawner = TwoD::BuildPowerupSpawner();
    manager.hudText = CreateHudText();
    manager.winText = CreateMessageText();
    // Pictures that a fight draws itself and keeps while it may show them again. The menu shows none of them, and the
    // pages before the next arena make those again that its first frames would, as they draw its ways ahead. The
    // beams' and the sprays' are held by their materials; the magazines' are sprites, but a level that goes straight
    // on to the next keeps them, where the next one's first frames would make them again.
    SceneLoader::Get().LetGoWithScene([] {
        TwoD::LetGoOfMagazinePictures();
        TwoD::LaserLook::LetGoOfPictures();
        TwoD::RepulsorSprayLook::LetGoOfPictures();
    });
    // The enemies' pictures are read with the scene's other bundles. A match has none, and a level spawns a kind or
    // two: the others' need not stay, and a later level's kinds are read again as it comes. A level crowns nobody,
    // and a match reads its crown as a round is won. A jump from a level straight into another reads none of what the
    // first gave back, as none of it was read while a level held every kind and the crown: the next level's own kinds
    // are read as its first enemies come.
    SceneLoader::Get().ReleaseBundleForScene(VersusBundle);
    if (Core::GameConfig::IsSoloMode()) {
        SceneLoader::Get().ReleaseBundleForScene(EnemiesBundle, TwoD::CampaignManager2D::OpeningEnemyPictures());
    } else {
        SceneLoader::Get().ReleaseBundle(EnemiesBundle);
        // A match's first map shows its own pieces' art, read with its backdrops; each later map reads its own ahead
        // of its slide. Bunkers and gates alone held 2.5 MB on the card through maps that have neither.
        SceneLoader::Get().ReleaseBundleForScene(MechanicsBundle, ArenaScenePictures());
        manager.mapManager->readsPieceArtWithMaps = true;
        // A match's guns start bare: each kind's pictures come as its first pickup is announced.
        manager.powerupSpawner->ReadAttachmentArtAhead();
        SceneLoader::Get().ReleasePicturesForScene(TwoD::AttachmentArtAddresses());
    }
}

} // namespace Wexmoral::App
