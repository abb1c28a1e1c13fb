/*
 * Drives an enemy that hops at its target and cuts with its blade. Each step first checks that it
 * may pursue and settles whether the last hop left the ground, then winds up, hops or tries a
 * dash, depending on support and on nextHopTime. Contacts work beside this: a landing takes away
 * the dash, and the blade's contacts go to cover, blade clash or target, in that order. The time
 * of the last hop holds back both landing and dash.
 */
#include "campaign/enemies/behaviors/dagger_behavior.h"

#include "arena/mechanics/destructible_cover.h"
#include "campaign/enemies/bodies/dagger_body.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/enemy_geometry.h"
#include "combat/attachments/melee_blade_clash.h"
#include "combat/attachments/melee_contact.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/strong_impact_feedback.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float MinFirstHopDelay = 0.22f, MaxFirstHopDelay = 0.34f;
constexpr float MinHopInterval = 0.45f, MaxHopInterval = 0.675f;
constexpr float DaggerAttackFrequencyMultiplier = 1.5f;
constexpr float DaggerLandingRecovery = 0.1f;
constexpr float WindupSeconds = 0.16f;
constexpr float DaggerHopForwardImpulse = 4.1f, DaggerHopUpwardImpulse = 2.65f;
constexpr float SideDeadZone = 0.025f;

// The floor does not hold a dagger that has just hopped, or one that rises.
constexpr float TakeOffSeconds = 0.12f;
constexpr float RisingSpeed = 0.65f;
constexpr float DaggerHopAudioMinRise = 0.012f;
constexpr float DaggerHopAudioMinUpwardSpeed = 0.2f;

constexpr float DaggerAirPursuitDelay = 0.55f;
constexpr float LeastDashDistance = 1.25f;
constexpr float NoDashFromSpeed = 3.4f;
constexpr float DashSpeed = 5.6f;
constexpr float GreatestDashImpulse = DaggerHopForwardImpulse * 0.58f;

constexpr float ContactDamageCooldown = 0.4f;
constexpr int BladeDamage = 1;
constexpr float CoverReboundImpulse = 1.15f, TargetReboundImpulse = 5;

/// As it would be to the right. A far target draws a longer hop, and a high one a higher hop.
Vec2 HopImpulse(Vec2 toTarget, float vigor) {
    // A level target 1.7 to the side gives a reach of 0.5, so 4.1 * 0.74 = 3.03 forward and 2.65 -
    // 0.275 = 2.375 up, before vigor scales both.
    const float reach = InverseLerp(0.2f, 3.2f, std::abs(toTarget.x));
    const float rise = Clamp(toTarget.y * 0.38f, -0.65f, 1.35f);
    const Vec2 impulse{DaggerHopForwardImpulse * Lerp(0.48f, 1, reach),
                       DaggerHopUpwardImpulse + rise - Lerp(0.4f, 0.15f, reach)};
    return impulse * Lerp(0.9f, 1.18f, vigor);
}

} // namespace

// Death calls Halt through the signal, so the windup and a pending dash go at once and not in some
// later step.
DaggerBehavior::DaggerBehavior(CampaignEnemyAI2D& owner, DaggerBody& ownBody)
    : HopperBehavior(owner, {.forceOffset = 0.18f,
                             .maxAngularSpeed = 360,
                             .horizontalBrake = 5.5f,
                             .landingSupport = 0.22f,
                             .landingRecovery = DaggerLandingRecovery}),
      body(ownBody),
      onDeath(gun.Health().died.Connect([this](Health2D&, Vec2) { Halt(); })) {}

void DaggerBehavior::FaceTarget() {
    if (enemy.CombatTarget()) body.SetPose(SideOf(ToTarget().x, SideDeadZone) < 0, 0);
}

// The flag plays no part here; the first hop comes after a short random delay either way.
void DaggerBehavior::BeginEncounter(bool) {
    nextHopTime = Time::Now() + Random::Range(MinFirstHopDelay, MaxFirstHopDelay);
}

// Runs in every step in which pursuit is barred, so whatever is added here must bear repeating.
void DaggerBehavior::Halt() {
    unconfirmedHopHeight.reset();
    dashAvailable = false;
    body.Presentation().SetWindup(0);
    PostponeHop();
}

// Pursuit

bool DaggerBehavior::CanPursue() const {
    // An impulse moves only a simulated, dynamic body. Without these checks a hop would be spent,
    // and its timer set anew, with no movement.
    return enemy.EncounterStarted() && !enemy.FiringSuppressed() && Time::Scale() > 0 && gun.Body().simulated &&
           gun.Body().type == BodyType::Dynamic && LivingTarget();
}

void DaggerBehavior::Step() {
    if (!CanPursue()) return Halt();
    // Has to come before Move, which may hop again and overwrite the height, and which needs to
    // know whether a dash is available.
    ConfirmHop();
    if (!IsHeading(ToTarget())) return;
    Move(ToTarget());
    LimitSpin();
}

void DaggerBehavior::ConfirmHop() {
    if (!unconfirmedHopHeight) return;
    const float rise = gun.Body().WorldCenterOfMass().y - *unconfirmedHopHeight;
    unconfirmedHopHeight.reset();

    // Steps are shorter in slow motion.
    const float leastRise = Clamp(0.6f * Time::StepLength(), 0.002f, DaggerHopAudioMinRise);
    // A step of 0.02 s asks for a rise of 0.012, and one of 0.005 s for 0.003. A hop that is held
    // down makes no sound and earns no dash.
    if (rise < leastRise || gun.Body().velocity.y < DaggerHopAudioMinUpwardSpeed) return;
    dashAvailable = true;
    GameplayAudio2D::PlayDaggerDash(gun.Object().Position());
}

void DaggerBehavior::Move(Vec2 toTarget) {
    if (!IsSupported()) {
        body.Presentation().SetWindup(0);
        TryDash(toTarget);
    } else if (Time::Now() < nextHopTime) {
        // The time since a hop still to come is negative: 0.08 s ahead gives 1 - 0.5 = 0.5. More
        // than 0.16 s ahead gives a value below zero, which is passed on as it is.
        body.Presentation().SetWindup(1 + Time::Since(nextHopTime) / WindupSeconds);
        BrakeForHop();
    } else {
        Hop(toTarget);
    }
}

void DaggerBehavior::Hop(Vec2 toTarget) {
    LeaveGround();
    dashAvailable = false;
    lastHopAt = Time::Now();
    // Taken before the push, as the next step measures the rise from here.
    unconfirmedHopHeight = gun.Body().WorldCenterOfMass().y;
    Pursue(HopImpulse(toTarget, Vigor()) * Vec2{SideOf(toTarget.x, SideDeadZone), 1});
    // The division shortens the interval to between 0.3 and 0.45 s.
    nextHopTime = Time::Now() + Random::Range(MinHopInterval, MaxHopInterval) / DaggerAttackFrequencyMultiplier;
}

void DaggerBehavior::TryDash(Vec2 toTarget) {
    const RigidBody& rigidBody = gun.Body();
    if (!dashAvailable || Time::Since(lastHopAt) < DaggerAirPursuitDelay) return;
    // Too near, or still going up: the dash stays available and is tried again in the next step.
    if (std::abs(toTarget.x) < LeastDashDistance || rigidBody.velocity.y > RisingSpeed) return;

    const float side = Sign(toTarget.x);
    const float closingSpeed = side * rigidBody.velocity.x;
    if (closingSpeed >= NoDashFromSpeed) return;
    dashAvailable = false;
    // Tops the closing speed up towards 5.6, within a limit of about 2.38. With a mass of 0.5 and
    // a closing speed of 3 the impulse is 1.3; moving away from the target asks for more and soon
    // meets the limit.
    Pursue({side * std::min(GreatestDashImpulse, (DashSpeed - closingSpeed) * rigidBody.mass), 0});
}

void DaggerBehavior::Pursue(Vec2 impulse) {
    Push(impulse);
    body.Presentation().PlayHop();
}

// Contacts

void DaggerBehavior::OnContact(const Contact& contact, ContactPhase phase) {
    const bool mayLand = Time::Since(lastHopAt) >= TakeOffSeconds && gun.Body().velocity.y <= RisingSpeed;
    if (mayLand && TryStandOn(contact, phase)) dashAvailable = false;

    // Any part may land, but only the blade cuts.
    if (&contact.own != &body.Blade()) return;
    if (phase == ContactPhase::Ends) {
        MeleeBladeClash2D::EndContact(contact.own, contact.other);
    } else if (MeleeContact2D::CanDealDamage(&gun.Object())) {
        Cut(contact);
    }
}

void DaggerBehavior::Cut(const Contact& contact) {
    const SceneObject& other = contact.other.Object();
    // A contact may come without points; the nearest point of the other collider then stands in.
    const Vec2 point =
        contact.points.empty() ? contact.other.ClosestPoint(gun.Body().Position()) : contact.points.front().point;

    // Cover ends the matter even while its cooldown runs, so one contact never counts as cover and
    // target both.
    if (auto* cover = other.GetInParents<DestructibleCover2D>()) return CutCover(*cover, point);
    if (MeleeBladeClash2D::TryHandle(contact.own, contact.other, point)) return;
    GunPlayer2D* target = LivingTarget();
    // Another fighter that touches the blade is not cut, only the current target.
    if (target && other.GetInParents<GunPlayer2D>() == target) CutTarget(*target, point);
}

void DaggerBehavior::CutCover(DestructibleCover2D& cover, Vec2 point) {
    // A cover met for the first time starts at minus infinity, so its first hit never waits. Each
    // cover has its own cooldown, and cutting one does not delay the next.
    double& lastHitAt = lastDaggerCoverHitAt.try_emplace(cover.InstanceId(), -Never).first->second;
    if (cover.IsBroken() || Time::Since(lastHitAt) < ContactDamageCooldown) return;
    // Set whatever the hit achieves, unlike in CutTarget, where refused damage leaves the cooldown
    // unspent.
    lastHitAt = Time::Now();

    cover.TryHitByMelee(Forward(), point, BladeDamage);
    MeleeContact2D::PushAway(&gun.Body(), -(point - gun.Body().Position()).DirectionOr(Forward()), CoverReboundImpulse);
    body.Presentation().PlayBladeContact(point, Forward());
}

void DaggerBehavior::CutTarget(GunPlayer2D& target, Vec2 point) {
    if (Time::Since(lastContactDamageTime) < ContactDamageCooldown) return;
    if (!CombatTeam2D::CanHarm(gun.TeamId(), target.TeamId())) return;
    const Vec2 direction = HeadingOr(ToTarget(), Vec2::Up);
    // After a refusal there is no push, no effect and no cooldown, so a contact that lasts can try
    // again.
    if (!target.Health().TryTakeMeleeDamage(BladeDamage, direction, point)) return;
    lastContactDamageTime = Time::Now();

    // Both are thrown apart with the same impulse, which breaks the contact and makes room for the
    // next hop.
    MeleeContact2D::PushAway(&target.Body(), direction, TargetReboundImpulse);
    MeleeContact2D::PushAway(&gun.Body(), -direction, TargetReboundImpulse);
    StrongImpactFeedback2D::TryPlayMeleeFull(point, direction);
    body.Presentation().PlayBladeContact(point, Forward());
}

} // namespace Wexmoral::TwoD
