/*
 * Assembles the object tree that each fighter is instantiated from and has the renderer prepare
 * the same art. BuildFighter hangs the drawn parts under a new root, then adds the components,
 * handing them the renderers made just before. Both functions read the same sprite names and piece
 * addresses, so changed art is picked up in the template and in the drawing ahead together.
 */
#include "combat/fighter/fighter_template.h"

#include "combat/attachments/inventory_template.h"
#include "combat/attachments/parry.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/projectiles/projectile_template.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/shield_visual.h"
#include "combat/weapon/weapon.h"
#include "core/progress/campaign_attachment_layout_config.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/effect_templates.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

using Core::CampaignAttachmentLayoutConfig::GripLocalPosition;

constexpr int AimLineOrder = 3;
constexpr int BodyOrder = 4;
constexpr int GripOrder = 5;
// In the root's local units, so the root's scale moves the muzzle along with the body.
constexpr Vec2 MuzzlePosition{0.43f, 0.12f};
// Pieces are numbered from 0, so this stands for GunPiece_0 to GunPiece_4.
constexpr int PieceCount = 5;
constexpr std::string_view BodySprite = "art/fighter/GunFull2D";
constexpr std::string_view GripSprite = "art/fighter/GunGrip_Base";

SceneObject& AddChild(SceneObject& root, std::string name, Vec2 position = {}) {
    SceneObject& child = root.CreateChild(std::move(name));
    child.SetLocalPosition(position);
    return child;
}

LineRenderer& AddAimLine(SceneObject& root) {
    auto& line = AddChild(root, "AimLine").Add<LineRenderer>();
    line.material = NeonMaterials::Trail();
    line.sortingOrder = AimLineOrder;
    line.SetEnabled(false);
    return line;
}

// Copies the gun's tuning reference as it is at this moment, so the GunPlayer2D has to be on the
// root before this is called.
void AddWeapon(const GunPlayer2D& gun) {
    auto& weapon = gun.Object().Add<Weapon2D>();
    weapon.tuning = gun.tuning;
    weapon.bulletTemplate = BuildProjectile;
    weapon.muzzleFlashTemplate = EffectTemplates::MuzzleFlash;
    weapon.muzzle = AddChild(gun.Object(), "Muzzle", MuzzlePosition);
}

std::string PieceAddress(int piece) {
    return fmt::format("art/fighter/GunPiece_{}", piece);
}

std::vector<SpritePtr> LoadPieces() {
    std::vector<SpritePtr> pieces;
    for (int i = 0; i < PieceCount; ++i) pieces.push_back(Sprite::Load(PieceAddress(i)));
    return pieces;
}

} // namespace

void DrawFighterAhead(Renderer::SceneKind scene) {
    const MaterialPtr gun = NeonMaterials::Player();
    for (const std::string_view part : {BodySprite, GripSprite})
        Renderer::Get().DrawAheadOver(gun, std::string(part), scene);
    // The bar's segments are plain white.
    Renderer::Get().DrawAhead(gun, nullptr, scene);
    for (int i = 0; i < PieceCount; ++i) Renderer::Get().DrawAheadOver(gun, PieceAddress(i), scene);
}

SceneObject& BuildFighter() {
    // Inactive while it is put together, and handed back that way: nothing here activates it.
    SceneObject& root = SceneObject::CreateInactive("GunPlayer2D");
    root.SetLocalScale(GunPlayer2D::BodyScaleMultiplier);
    root.Add<RigidBody>().continuous = true;

    auto& body = AddChild(root, "Body").Add<SpriteRenderer>(Sprite::Load(BodySprite), BodyOrder);
    auto& grip = AddChild(root, "Grip", GripLocalPosition).Add<SpriteRenderer>(Sprite::Load(GripSprite), GripOrder);
    // An empty holder, which GunColliders::ConfigureCustomPart later finds by this very name to
    // hang an enemy's own colliders under.
    AddChild(root, std::string(GunPlayer2D::CollisionPartsRootName));

    root.Add<PlayerVisual2D>(body).RegisterPart(grip);
    root.Add<ShieldVisual2D>();
    root.Add<Health2D>();
    root.Add<CombatTeam2D>();
    root.Add<PlayerInput>();

    auto& gun = root.Add<GunPlayer2D>();
    gun.bodyRenderer = body;
    gun.gripRenderer = grip;
    gun.aimLine = AddAimLine(root);

    AddWeapon(gun);
    AddPowerupInventory(root, body, grip);
    root.Add<Parry2D>();
    root.Add<PlayerFaceVisual2D>();
    // Relies on other components of this root: it listens to Health2D, and at a break it reads
    // PlayerVisual2D, GunPlayer2D and RigidBody without testing for null.
    root.Add<GunBreakable2D>(LoadPieces());
    return root;
}

} // namespace Wexmoral::TwoD
