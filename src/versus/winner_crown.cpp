/*
 * Runs the crown from its pop-in over the winner's head to its removal. While worn, it is placed
 * again in each late update and has no rigid body. It then ends in one of two ways: Dismiss
 * removes it when the wearer is no longer live, or a bullet that passes CanBeHitBy turns it into a
 * loose physics object that is destroyed after a delay. The target reference links these states,
 * since clearing it is what rules out a second hit.
 */
#include "versus/winner_crown.h"

#include "combat/fighter/health.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/crown_ping_vfx.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int SortingOrder = 10;
constexpr Vec2 WorldOffset{0, 0.74f};
constexpr float BaseScale = 0.34f;
constexpr float PopDuration = 0.28f;
constexpr float PopStartScale = 0.2f;
constexpr float PulseSpeed = 7; ///< radians a second
constexpr float PulseAmount = 0.08f;
constexpr float WearerTint = 0.18f;

constexpr Vec2 HitBoxSize{1.7f, 1.31f};
constexpr Vec2 HitBoxOffset{0, 0.04f};
constexpr Color PingColor{1, 0.86f, 0.28f, 1};
constexpr float HitImpulse = 1.25f;
constexpr float DownwardKickShare = 0.35f;
constexpr float HitTorque = 115;
constexpr float ClockwiseFromX = 0.05f;
constexpr float DestroyAfterHit = 2.4f;

LineRenderer& AddOutline(SceneObject& object) {
    auto& line = object.Add<LineRenderer>();
    // The points are in the crown's own space, so moving and scaling the object carries the line
    // along.
    line.worldSpace = false;
    line.points = {{-0.55f, -0.12f}, {-0.28f, 0.24f}, {0, -0.02f}, {0.28f, 0.24f}, {0.55f, -0.12f}};
    line.capVertices = 2;
    line.sortingOrder = SortingOrder;
    return line;
}

RigidBody& AddLooseBody(SceneObject& object) {
    auto& body = object.Add<RigidBody>();
    body.gravityScale = 1.15f;
    body.mass = 0.18f;
    body.linearDrag = 0.05f;
    body.angularDrag = 0.08f;
    body.continuous = true;
    return body;
}

} // namespace

WinnerCrown2D& WinnerCrown2D::Create(SceneObject& wearer, Color wearerColor, SpritePtr picture) {
    auto& crown = SceneObject::Create("WinnerCrown2D").Add<WinnerCrown2D>();
    crown.Initialize(wearer, wearerColor, std::move(picture));
    return crown;
}

void WinnerCrown2D::Initialize(SceneObject& wearer, Color wearerColor, SpritePtr picture) {
    target = wearer;
    crownColor = Lerp(Color::White, wearerColor, WearerTint);
    spawnedAt = Time::UnscaledNow();
    if (picture) {
        spriteRenderer = Object().Add<SpriteRenderer>(std::move(picture), SortingOrder);
    } else {
        outline = AddOutline(Object());
    }
    Object().Add<BoxCollider>(HitBoxSize, true).SetOffset(HitBoxOffset);
    // Places and scales the crown now, without waiting for its first late update.
    Follow();
}

bool WinnerCrown2D::HasLiveTarget() const {
    if (!target || !target->ActiveInHierarchy()) return false;
    const auto* health = target->Get<Health2D>();
    // A wearer without a health component counts as live for as long as it is active.
    return !health || !health->IsDead();
}

bool WinnerCrown2D::CanBeHitBy(const SceneObject* shooter) const {
    // Objects below the wearer count as the wearer too. A null shooter is let through.
    return HasLiveTarget() && !(shooter && shooter->IsUnder(*target));
}

bool WinnerCrown2D::TryHitByBullet(const SceneObject* shooter, Vec2 direction, Vec2 hitPoint) {
    if (!CanBeHitBy(shooter)) return false;
    direction = direction.DirectionOr(Vec2::Down);
    SceneObject& ping = SceneObject::Create("CrownPingVfx2D");
    ping.SetPosition(hitPoint);
    ping.Add<CrownPingVfx2D>().Initialize(PingColor, direction);
    GameplayAudio2D::PlayCrownPing(hitPoint);
    KnockLoose(direction);
    return true;
}

void WinnerCrown2D::Dismiss() {
    target = nullptr;
    Object().SetActive(false);
    Object().Destroy();
}

void WinnerCrown2D::OnLateUpdate() {
    // KnockLoose has cleared the target, so without this return the falling crown would be
    // dismissed in the next late update.
    if (knockedLoose) return;
    HasLiveTarget() ? Follow() : Dismiss();
}

void WinnerCrown2D::Follow() {
    // Pop drives scale, opacity and line width together. At 0 the crown is invisible at a fifth of
    // its size; at 1 its scale swings between about 0.313 and 0.367 as the pulse runs, roughly
    // once every 0.9 seconds.
    const float pop = SmoothStep(Time::UnscaledSince(spawnedAt) / PopDuration);
    const float pulse = 1 + PulseAmount * static_cast<float>(std::sin(Time::UnscaledNow() * PulseSpeed));
    Object().SetPosition(target->Position() + WorldOffset);
    Object().SetLocalScale(BaseScale * Lerp(PopStartScale, 1, pop) * pulse);

    // The wearer's tint is blended in twice: 0.08 of a colour that is itself 0.18 of the way from
    // white leaves the picture almost untinted, about 1.4 percent.
    if (spriteRenderer) spriteRenderer->color = Lerp(Color::White, crownColor, 0.08f).WithAlpha(pop);
    if (outline) {
        outline->SetColor(Lerp(Color::White, crownColor, 0.4f).WithAlpha(pop), crownColor.WithAlpha(0.95f * pop));
        outline->SetWidth(Lerp(0.05f, 0.12f, pop));
    }
}

void WinnerCrown2D::KnockLoose(Vec2 direction) {
    knockedLoose = true;
    target = nullptr;
    // Drops whatever pop or pulse the last Follow left, so the loose crown falls at one constant
    // size.
    Object().SetLocalScale(BaseScale);
    Object().Destroy(DestroyAfterHit);
    RigidBody& body = AddLooseBody(Object());
    // A level shot to the right, (1, 0), gives an impulse of (1.25, -0.4375).
    body.AddImpulse(HitImpulse * (direction + DownwardKickShare * Vec2::Down));
    // In degrees: the same figure in radians would spin so light a thing into a blur.
    body.AddAngularImpulse((direction.x > ClockwiseFromX ? -HitTorque : HitTorque) * DegToRad);
}

} // namespace Wexmoral::TwoD
