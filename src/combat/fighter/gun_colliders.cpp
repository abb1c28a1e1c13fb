/*
 * Builds the fighter's collision shape from part components on child objects and keeps the body's
 * material and mass in step with it. A newly configured shape ends in Refresh, either directly or
 * through RequestRefresh, which an open batch puts off. GunBody holds the mass: ClearProfile makes
 * it forget, and Refresh then measures anew or applies what is known.
 */
#include "combat/fighter/gun_colliders.h"

#include "combat/fighter/gun_body.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/weapon_collider_part.h"
#include "engine/base/strings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::string_view BodyPartId = "Body";
constexpr std::string_view GripPartId = "Grip";
constexpr float LeastExtent = 1e-4f;

WeaponColliderPart2D& PartOf(const SpriteRenderer& renderer) {
    return renderer.Object().GetOrAdd<WeaponColliderPart2D>();
}

SceneObject& EnsureChild(SceneObject& parent, std::string_view name) {
    SceneObject* found = parent.FindChild(name);
    SceneObject& child = found ? *found : parent.CreateChild(std::string(name));
    // Set for found children too, so configuring a part again brings it onto the parent's present
    // layer.
    child.SetLayer(parent.Layer());
    return child;
}

} // namespace

void GunColliders::UseStandardProfile() {
    ClearProfile();
    SpriteRenderer& slide = *gun.bodyRenderer;
    SpriteRenderer& grip = *gun.gripRenderer;
    PartOf(slide).ConfigureSpritePart(BodyPartId, slide, GunPlayer2D::DefaultBodyAlphaBoundsSize,
                                      GunPlayer2D::DefaultBodyAlphaBoundsOffset, true, gun.VisualMirrored());
    PartOf(grip).ConfigureSpritePart(GripPartId, grip, GunPlayer2D::DefaultGripAlphaBoundsSize,
                                     GunPlayer2D::DefaultGripAlphaBoundsOffset, grip.Enabled(), gun.VisualMirrored());
    // Comes after ClearProfile, which forgets the mass, and before Refresh, which then reuses the
    // stored standard mass instead of measuring.
    body.UseStandardMass();
    Refresh();
}

void GunColliders::ClearProfile() {
    body.ForgetMass();
    for (WeaponColliderPart2D* part : Parts()) part->ClearShape();
    // Inside a batch the end will refresh; outside one, nothing is refreshed until the caller
    // configures a new shape.
    refreshPending = batchDepth > 0;
}

// Reuses the child of that name, so configuring an id again replaces its shape. A blank id gives
// null. Put the parts of a new profile into one batch: otherwise the first part's refresh measures
// the mass, and the later parts do not change it.
PolygonCollider* GunColliders::ConfigureCustomPart(std::string_view partId, std::vector<Path> paths, bool solid) {
    if (IsBlank(partId)) return nullptr;
    SceneObject& host = EnsureChild(EnsureChild(gun.Object(), GunPlayer2D::CollisionPartsRootName), partId);
    auto& part = host.GetOrAdd<WeaponColliderPart2D>();
    part.ConfigureCustomPart(partId, std::move(paths), solid, gun.VisualMirrored());
    RequestRefresh();
    return &part.Collider();
}

void GunColliders::FitGrip(Vec2 size, Vec2 offset) {
    SpriteRenderer& grip = *gun.gripRenderer;
    WeaponColliderPart2D& part = PartOf(grip);
    // An unchanged fit costs no rebuild. A changed one keeps a mass that is already known, so the
    // gun goes on handling the same.
    if (part.MatchesSpritePart(GripPartId, grip, size, offset, grip.Enabled(), gun.VisualMirrored())) return;
    part.ConfigureSpritePart(GripPartId, grip, size, offset, grip.Enabled(), gun.VisualMirrored());
    Refresh();
}

void GunColliders::SetMirrored(bool mirrored) {
    // Includes inactive parts, so one switched on later already faces the right way.
    for (WeaponColliderPart2D* part : Parts()) part->SetMirrored(mirrored);
}

void GunColliders::EndBatch() {
    if (batchDepth == 0) return;
    // Only the outermost end refreshes, and just once: after two begins and three requests, the
    // first end does nothing and the second refreshes.
    if (--batchDepth == 0 && std::exchange(refreshPending, false)) Refresh();
}

void GunColliders::RequestRefresh() {
    if (batchDepth > 0) {
        refreshPending = true;
    } else {
        Refresh();
    }
}

void GunColliders::Refresh() {
    body.ApplyElasticMaterial();
    // In an open batch the shape may be half built, so an unknown mass stays unknown until the
    // batch ends.
    if (body.KnowsMass() || batchDepth > 0) {
        body.ApplyMass();
    } else {
        body.MeasureMass();
    }
}

PolygonCollider* GunColliders::Find(std::string_view partId) const {
    for (const WeaponColliderPart2D* part : Parts()) {
        if (EqualsIgnoreCase(part->PartId(), partId)) return &part->Collider();
    }
    return nullptr;
}

// Empty when no active solid collider has an extent; bounds too thin in either direction are left
// out.
std::optional<Rect> GunColliders::SolidBounds() const {
    std::optional<Rect> all;
    for (const Collider* collider : gun.Body().Colliders()) {
        if (!collider->IsActiveAndEnabled() || collider->isTrigger) continue;
        const Rect& bounds = collider->Bounds();
        if (std::min(bounds.width, bounds.height) > LeastExtent) all = all ? all->Including(bounds) : bounds;
    }
    return all;
}

std::vector<WeaponColliderPart2D*> GunColliders::Parts() const {
    return gun.Object().GetAllInChildren<WeaponColliderPart2D>(Search::IncludeInactive);
}

} // namespace Wexmoral::TwoD
