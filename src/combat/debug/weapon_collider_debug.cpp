/*
 * Outlines the colliders of the active fighters while F7 has it switched on in the arena scene.
 * OnUpdate handles the key and regathers the collider list every 0.2 seconds; OnGui takes each
 * listed shape from local to world to screen space on every pass, so outlines follow moving
 * fighters between two gatherings. One registered instance serves all scenes and switches itself
 * off outside the arena.
 */
#include "combat/debug/weapon_collider_debug.h"

#include "combat/fighter/gun_player.h"
#include "core/settings/scopes.h"
#include "core/startup/scene_names.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinSegmentLength = 0.01f;

Ref<WeaponColliderDebug2D> instance;

// The first point is not repeated at the end, as the outline is drawn closed. 32 segments put the
// points 11.25 degrees apart.
std::vector<Vec2> Circle(Vec2 center, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < WeaponColliderDebug2D::CurvedShapeSegments; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / WeaponColliderDebug2D::CurvedShapeSegments;
        points.push_back(center + Vec2::FromAngle(degrees) * radius);
    }
    return points;
}

// The collider's offset is added here, before the object's transform, so it turns and scales with
// the object. A box of size 2 by 1 without offset gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1,
// 0.5). A polygon gives one outline per path, and a collider of another kind gives none, so
// nothing is drawn for it.
std::vector<std::vector<Vec2>> LocalOutlines(const Collider& collider) {
    const Vec2 offset = collider.Offset();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec2 half = box->Size() / 2;
        return {{offset - half, offset + Vec2{half.x, -half.y}, offset + half, offset + Vec2{-half.x, half.y}}};
    }
    if (const auto* circle = dynamic_cast<const CircleCollider*>(&collider)) return {Circle(offset, circle->Radius())};
    std::vector<std::vector<Vec2>> outlines;
    if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider)) {
        for (const Path& path : polygon->Paths()) {
            std::vector<Vec2>& outline = outlines.emplace_back();
            for (const Vec2 point : path) outline.push_back(point + offset);
        }
    }
    return outlines;
}

/// Drops the points that would make a segment too short to see.
std::vector<Vec2> WithoutSlivers(std::vector<Vec2> points) {
    std::vector<Vec2> kept;
    for (const Vec2 point : points) {
        if (kept.empty() || Distance(kept.back(), point) >= MinSegmentLength) kept.push_back(point);
    }
    return kept;
}

} // namespace

void WeaponColliderDebug2D::ResetStatics() {
    instance = nullptr;
}

void WeaponColliderDebug2D::EnsureInstance() {
    if (!Core::RuntimeDebugPolicy::Enabled() || instance) return;
    if ((instance = World::FindFirst<WeaponColliderDebug2D>(Search::IncludeInactive))) return;
    SceneObject& object = SceneObject::Create("WeaponColliderDebug2D");
    object.MakePersistent();
    // OnCreate, not this function, records the new component in `instance`.
    object.Add<WeaponColliderDebug2D>();
}

bool WeaponColliderDebug2D::Visible() {
    // The policy is asked each time, so this turns false with the debug switch even while the flag
    // is still set.
    return Core::RuntimeDebugPolicy::Enabled() && instance && instance->visible;
}

std::vector<std::vector<Vec2>> WeaponColliderDebug2D::WorldOutlines(const Collider& collider) {
    std::vector<std::vector<Vec2>> outlines = LocalOutlines(collider);
    const Affine& toWorld = collider.Object().LocalToWorld();
    for (std::vector<Vec2>& outline : outlines)
        std::ranges::transform(outline, outline.begin(), [&](Vec2 point) { return toWorld.Point(point); });
    return outlines;
}

void WeaponColliderDebug2D::OnCreate() {
    if (!Core::RuntimeDebugPolicy::Enabled()) return SetEnabled(false);
    // A second copy removes its whole object, leaving one that answers F7 and draws.
    if (instance && instance != this) return Object().Destroy();
    instance = this;
}

void WeaponColliderDebug2D::OnUpdate() {
    // This runs on each update in another scene, so the outlines are off on return to the arena
    // until F7 is pressed again.
    if (World::Get().SceneName() != Core::ArenaSceneName) return Hide();
    if (Input::Pressed(Key::F7)) {
        visible = !visible;
        if (!visible) colliders.clear();
        // Zero makes the check below pass in this same update, so the outlines do not wait for the
        // rest of an interval.
        nextCacheRefreshTime = 0;
    }
    if (visible && Time::UnscaledNow() >= nextCacheRefreshTime) {
        nextCacheRefreshTime = Time::UnscaledNow() + CacheRefreshInterval;
        RefreshColliders();
    }
}

void WeaponColliderDebug2D::Hide() {
    visible = false;
    colliders.clear();
}

void WeaponColliderDebug2D::RefreshColliders() {
    // The list is rebuilt from nothing, which picks up colliders added or enabled since the last
    // time and drops those of fighters that are gone.
    colliders.clear();
    for (const GunPlayer2D* gun : World::FindAll<GunPlayer2D>()) {
        if (!gun->IsActiveAndEnabled()) continue;
        for (Collider* collider : gun->Object().GetAllInChildren<Collider>()) {
            if (collider->IsActiveAndEnabled()) colliders.emplace_back(collider);
        }
    }
}

void WeaponColliderDebug2D::OnGui() {
    const Camera* camera = Camera::Main();
    if (!visible || !camera) return;
    // One pixel per 540 of screen height, within limits: 1080 gives 2, 540 is raised to 1.5 and
    // 2160 is held at 3.
    const float width = Clamp(Screen::Size().y / 540, 1.5f, 3.0f);
    for (const Collider* collider : colliders) {
        // The list can be a whole refresh interval old, so a collider may have been destroyed or
        // disabled since it was gathered.
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const Color color = collider->isTrigger ? TriggerColliderColor : SolidColliderColor;
        for (std::vector<Vec2>& outline : WorldOutlines(*collider)) {
            for (Vec2& point : outline) point = Flipped(camera->WorldToScreen(point));
            // The outlines belong to a temporary made for this loop, so each can be moved from.
            Polyline(WithoutSlivers(std::move(outline)), color, width, true);
        }
    }
}

} // namespace Wexmoral::TwoD
