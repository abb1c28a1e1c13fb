/*
 * Draws fighters and bullets in a circle towards its centre and brightens while it has something
 * to pull. Bullets are tracked through trigger enter and exit, whereas fighters are looked up
 * afresh on each physics step. Both pulls stamp lastOccupiedAt, from which the frame update
 * derives activity, and activity drives the flow speed, the tints and the swelling.
 */
#include "arena/mechanics/map_gravity_well.h"

#include "arena/mechanics/map_targets.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float DeadZoneRadius = 0.08f;
constexpr float OccupiedHoldTime = 0.14f;
// Per second.
constexpr float ActivityRiseRate = 4.8f, ActivityFallRate = 1.6f, OpacityRiseRate = 4;
constexpr float BreathingRate = 0.42f;

} // namespace

void MapGravityWell2D::OnMapActiveChanged(bool active) {
    triggerCollider->SetRadius(radius);
    triggerCollider->SetEnabled(active);
    bullets.Clear();
    flowTime = activity = 0;
    // OnUpdate raises this to 1, so the fade from 0.72 takes 0.28 / 4 = 0.07 seconds.
    opacity = DormantOpacity;
    // Minus infinity keeps a fresh activation from counting as occupied.
    lastOccupiedAt = -Infinity;
    active ? DrawVisuals() : RestoreVisuals();
}

void MapGravityWell2D::OnTriggerEnter(const Contact& contact) {
    if (Bullet2D* bullet = BulletOf(contact.other)) bullets.Enter(*bullet);
}

void MapGravityWell2D::OnTriggerExit(const Contact& contact) {
    if (Bullet2D* bullet = BulletOf(contact.other)) bullets.Exit(*bullet);
}

void MapGravityWell2D::OnPhysicsStep() {
    // Has to come first, since the loop below dereferences the bullet of each remaining entry.
    bullets.ForgetUnavailable();
    for (const auto& entry : bullets.Entries()) Pull(*entry.bullet);
    for (GunPlayer2D* fighter : FightersTouching(*triggerCollider)) Pull(fighter->Body());
}

float MapGravityWell2D::Falloff(float distance) const {
    // With a radius of 2.4, a distance of 1.2 gives 0.725 and the rim gives 1. The lower bound of
    // 0.1 prevents a division by zero.
    return Lerp(0.45f, 1, distance / std::max(radius, 0.1f));
}

void MapGravityWell2D::Pull(Bullet2D& bullet) {
    const Vec2 toCenter = Object().Position() - bullet.Position();
    const float distance = toCenter.Length();
    // Near the centre there is no steady direction, and the division below could be by zero. A
    // bullet there does not refresh lastOccupiedAt, whereas a fighter does.
    if (bulletAcceleration <= 0 || distance < DeadZoneRadius) return;
    lastOccupiedAt = Time::Now();
    bullet.ApplyGravityBend(toCenter / distance, bulletAcceleration * Falloff(distance));
}

void MapGravityWell2D::Pull(RigidBody& body) {
    lastOccupiedAt = Time::Now();
    const Vec2 toCenter = Object().Position() - body.WorldCenterOfMass();
    const float distance = toCenter.Length();
    if (distance < DeadZoneRadius) return;
    const Vec2 inward = toCenter / distance;
    body.AddForce(inward *
                  (SpeedHeadroom(body, inward, maxInwardSpeed) * acceleration * Falloff(distance) * body.mass));
}

void MapGravityWell2D::OnUpdate() {
    // The hold time bridges frames that fall between physics steps, so activity does not flicker.
    const bool occupied = Time::Since(lastOccupiedAt) <= OccupiedHoldTime;
    activity =
        MoveTowards(activity, occupied ? 1 : 0, (occupied ? ActivityRiseRate : ActivityFallRate) * Time::Delta());
    opacity = MoveTowards(opacity, 1, OpacityRiseRate * Time::Delta());
    // Accumulated step by step, so that a change in activity alters the speed of the flow without
    // making its phase jump.
    flowTime += Time::Delta() * (1 + 0.22f * activity);
    DrawVisuals();
}

void MapGravityWell2D::DrawField() {
    fieldRenderer->properties.SetFloat("_FlowTime", flowTime);
    fieldRenderer->properties.SetFloat("_Activity", activity);
    fieldRenderer->properties.SetFloat("_Opacity", opacity);
    // Neighbouring rings turn in opposite directions: ring 0 by 16 times flowTime, ring 1 by -24
    // times.
    for (std::size_t i = 0; i < orbitRings.size(); ++i)
        orbitRings[i]->SetLocalRotation((16.0f + 8 * i) * (i % 2 == 0 ? flowTime : -flowTime));
}

void MapGravityWell2D::DrawVisuals() {
    DrawField();
    for (std::size_t i = 0; i < accentRenderers.size(); ++i) {
        const float shimmer = Wave01(1.73 * i + (1.1 + 0.13 * i) * flowTime);
        accentRenderers[i].Tint(gravityColor, 0.05f + 0.18f * activity + 0.055f * shimmer);
    }
    const float breath = Wave01(Tau * BreathingRate * flowTime);
    centerNode.Tint(gravityColor, 0.12f + 0.2f * activity + 0.12f * breath);
    centerNode.Swell(1 + 0.08f * breath + 0.04f * activity);
    centerDot.Tint(gravityColor * Color{1.12f, 1.55f, 1.08f, 1}, 0.16f + 0.22f * activity + 0.16f * breath);
    centerDot.Swell(1 + 0.16f * breath + 0.08f * activity);
}

void MapGravityWell2D::RestoreVisuals() {
    // The rings come to rest unturned only if flowTime is already 0, which OnMapActiveChanged sees
    // to before it calls this.
    DrawField();
    RestoreColors(accentRenderers);
    centerNode.Restore();
    centerDot.Restore();
}

} // namespace Wexmoral::TwoD
