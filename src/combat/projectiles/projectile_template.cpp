/*
 * Assembles the projectile template from sprite, trail, body, collider and bullet component, and
 * has the renderer prepare the same looks ahead of use.
 */
#include "combat/projectiles/projectile_template.h"

#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/effects/effect_templates.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int BodyOrder = 11;
constexpr std::string_view ShotSprite = "art/fighter/Projectile";

} // namespace

SceneObject& BuildProjectile() {
    // Built inactive, so the template does not itself fly or collide as a bullet in the scene.
    SceneObject& projectile = SceneObject::CreateInactive("Bullet2D");
    projectile.Add<SpriteRenderer>(Sprite::Load(ShotSprite), BodyOrder, NeonMaterials::Vfx());

    auto& trail = projectile.Add<TrailRenderer>();
    trail.material = NeonMaterials::Trail();
    // One below the body, so the trail is drawn behind it.
    trail.sortingOrder = BodyOrder - 1;
    trail.time = 0.24f;
    trail.minVertexDistance = 0.05f;

    auto& body = projectile.Add<RigidBody>();
    body.gravityScale = 0;
    body.continuous = true;
    projectile.Add<BoxCollider>(StandardProjectileShape.hitboxSize, true);
    projectile.Add<Bullet2D>().hitSparkTemplate = EffectTemplates::HitSpark;
    return projectile;
}

// Must name the same materials and sprite as BuildProjectile; a change there has to be repeated
// here to keep the preparation useful.
void DrawProjectileAhead(Renderer::SceneKind scene) {
    Renderer::Get().DrawAheadOver(NeonMaterials::Vfx(), std::string(ShotSprite), scene);
    Renderer::Get().DrawAhead(NeonMaterials::Trail(), nullptr, scene);
}

} // namespace Wexmoral::TwoD
