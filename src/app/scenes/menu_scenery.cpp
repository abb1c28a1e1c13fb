#include "app/scenes/menu_scenery.h"

#include "arena/maps/map_ambient_motion.h"
#include "core/appearance/local_player_appearance.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "core/settings/scopes.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "ui/foundation/wexmoral_ui_palette.h"

namespace Wexmoral::App {
namespace {

struct DriftingGun {
    Vec2 position;
    float tilt;
    float scale;
};

// Two on each side of the buttons, facing each other.
constexpr DriftingGun DriftingGuns[] = {
    {{-4.9f, 1.2f}, 10, 3.3f}, {{4.9f, 0.4f}, -16, 3.3f}, {{-6.7f, -1.6f}, 28, 1.9f}, {{6.6f, 2.9f}, 20, 1.9f}};
constexpr float BackdropSide = 60;
constexpr const char* BackdropSprite = "art/arena/Blank";
constexpr const char* GunSprite = "art/fighter/GunFull2D";
constexpr const char* GripSprite = "art/fighter/GunGrip_Base";

void AddDriftingGuns(SceneObject& scenery) {
    auto& motion = scenery.Add<TwoD::MapAmbientMotion2D>();
    for (int index = 0; const DriftingGun& pose : DriftingGuns) {
        const Color color = Core::LocalPlayerAppearance::Palette[index].Brightened(pose.scale > 2 ? 0.95f : 0.55f);
        SceneObject& gun = scenery.CreateChild("MenuGun");
        gun.SetPose(pose.position, pose.tilt);
        gun.SetLocalScale({-Sign(pose.position.x) * pose.scale, pose.scale});
        gun.Add<SpriteRenderer>(Sprite::Load(GunSprite)).color = color;
        SceneObject& grip = gun.CreateChild("MenuGunGrip");
        grip.SetLocalPosition(Core::CampaignAttachmentLayoutConfig::GripLocalPosition);
        grip.Add<SpriteRenderer>(Sprite::Load(GripSprite)).color = color;
        motion.channels.push_back({.target = gun,
                                   .travelOffset{0.06f, 0.22f},
                                   .travelCyclesPerSecond = 0.13f,
                                   .rotationOscillationDegrees = 7,
                                   .rotationOscillationCyclesPerSecond = 0.09f,
                                   .phaseOffset = index++ * 0.37f});
    }
}

} // namespace

void BuildMenuScenery() {
    // Nothing in the menus glows or has a hard edge: sprites fade out inside their pictures, and the backdrop covers
    // the screen. So the menus need neither colours above 1 nor anti-aliasing, and are drawn straight to the screen.
    auto& camera = SceneObject::Create("Main Camera").Add<Camera>();
    camera.backgroundColor = UI::Palette::Backdrop;
    camera.allowHdr = false;
    camera.allowMsaa = false;
    // The phone's home page fills its screen, and has a motif of its own.
    if (Core::MobilePresentationScope::Active()) return;

    SceneObject& scenery = SceneObject::Create("MenuScenery");
    scenery.Add<SpriteRenderer>(Sprite::Load(BackdropSprite), -100, Material::Create(MenuBackdropShader)).slicedSize =
        Vec2::Splat(BackdropSide);
    AddDriftingGuns(scenery);
}

void DrawMenuSceneryAhead() {
    if (Core::MobilePresentationScope::Active()) return;
    const Renderer::SceneKind screen = Renderer::StraightToScreen();
    Renderer::Get().DrawAheadOver(Material::Create(MenuBackdropShader), BackdropSprite, screen);
    const auto plain = std::make_shared<Material>(Shader::Default());
    for (const char* part : {GunSprite, GripSprite}) Renderer::Get().DrawAheadOver(plain, part, screen);
}

} // namespace Wexmoral::App
