/*
 * Draws one extra sprite as a child of the fighter's body, one sorting step above it. Create
 * registers it with PlayerVisual2D, so it shares the fighter's material, and sets its own values
 * over some of that material's properties. Owners then ask CanShow before each Show, and may call
 * Hide at any time.
 */
#include "combat/visuals/face_marker.h"

#include "combat/fighter/health.h"
#include "combat/visuals/body_shader.h"
#include "combat/visuals/player_visual.h"
#include "core/appearance/player_face_art_2d.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

/// The plain middle of the slide.
constexpr Vec2 Anchor = Core::PlayerFaceArt2D::LocalPosition;

} // namespace

void FaceMarker::Create(SceneObject& fighter, std::string name) {
    if (renderer) return;
    // The fighter must already have a PlayerVisual2D.
    PlayerVisual2D& visual = *fighter.Get<PlayerVisual2D>();
    body = visual.BodyRenderer();

    SceneObject& object = body->Object().CreateChild(std::move(name));
    object.SetLayer(fighter.Layer());
    renderer = object.Add<SpriteRenderer>(nullptr, body->sortingOrder + 1);
    visual.RegisterPart(*renderer);

    PropertyBlock& properties = renderer->properties;
    properties.SetFloat("_BodyTintInfluence", 0);
    properties.SetFloat("_TextureAccentStrength", 0);
    properties.SetFloat("_Intensity", 1);
    properties.SetFloat("_AlphaBoost", 1);
    ClearShieldShading(properties);
}

SceneObject* FaceMarker::Object() const {
    return renderer ? &renderer->Object() : nullptr;
}

bool FaceMarker::CanShow() const {
    if (!renderer || !body->IsActiveAndEnabled()) return false;
    // A body with no Health2D above it counts as alive.
    const auto* health = body->Object().GetInParents<Health2D>();
    return !health || !health->IsDead();
}

void FaceMarker::Show(SpritePtr sprite, const Core::PlayerFacePose& pose) {
    // flipX mirrors only the image, so position and rotation are mirrored by hand: facing left, an
    // x of 0.1 becomes -0.1 and a turn of 5 becomes -5.
    const float facing = body->flipX ? -1 : 1;
    SceneObject& object = renderer->Object();
    object.SetLocalPosition((Anchor + pose.offset) * Vec2{facing, 1});
    object.SetLocalRotation(pose.rotation * facing);
    object.SetLocalScale(pose.scale);

    renderer->sprite = std::move(sprite);
    renderer->flipX = body->flipX;
    renderer->SetEnabled(true);
}

void FaceMarker::Hide() {
    if (renderer) renderer->SetEnabled(false);
}

} // namespace Wexmoral::TwoD
