/*
 * Decides what a hit does to a fighter and keeps its hit points, shield charges and death. The
 * damage methods fill in a Hit and hand it to ApplyDamage, which refuses it or sends it to the
 * shield or the hit points; losing the last point leads to death, at once or deferred. Damage and
 * the per-frame update share the charge count and the recharge clock. Listeners hear of wounds and
 * deaths at once, or later when the hit carries a list to hold the events.
 */
#include "combat/fighter/health.h"

#include "arena/mobile/mobile_touch_controls.h"
#include "combat/fighter/gun_player.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/shield_visual.h"
#include "core/settings/mobile_haptics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/battle_feedback.h"
#include "feel/effects/screen/arcade_display.h"
#include "feel/effects/strong_impact_feedback.h"

namespace Wexmoral::TwoD {
namespace {

// Keeps the divisor in ShieldProgress above zero even when the recharge time is set to 0.
constexpr float ShortestRecharge = 0.1f;
/// A hit with no point of its own shows this far before the centre of mass.
constexpr float ContactDistance = 0.28f;
constexpr float BodyHitCueStrength = 0.7f;
constexpr Color UncoloredBodyHit{0, 1, 1, 1};

/// How far each kind of hit splits the picture's colours.
namespace ColorSplit {
constexpr float ShieldHit = 0.52f;
constexpr float AdvancedShieldHit = 0.65f;
constexpr float BodyHit = 0.72f;
constexpr float ShieldBreak = 0.85f;
constexpr float Full = 1;
} // namespace ColorSplit

// With a list the event just waits, so code after this call must not count on listeners having
// run.
void RaiseOrHold(Health2D::Notifications* held, std::function<void()> event) {
    if (held) {
        held->push_back(std::move(event));
    } else {
        event();
    }
}

} // namespace

// The defaults describe an ordinary hit, and callers name what differs. The first three fields are
// also filled by position, and designated initializers must follow declaration order, so the
// fields cannot be reordered freely.
struct Health2D::Hit {
    int amount = 1;
    Vec2 direction;
    std::optional<Vec2> point;
    bool direct = false;
    int shieldDamage = 1;
    std::optional<float> push{}; ///< in place of the usual one
    bool pushWhenLethal = false;
    bool sharedSound = true;
    DamageFeedbackKind feedback = DamageFeedbackKind::NonMelee;
    Notifications* notifications = nullptr;
    bool faceHurt = true;

    /// The blade that made it plays the sound and the burst.
    Hit ByBlade() const {
        Hit hit = *this;
        hit.sharedSound = false;
        hit.feedback = DamageFeedbackKind::Melee;
        return hit;
    }
    Vec2 Incoming() const { return direction.DirectionOr(Vec2::Up); }
};

void Health2D::ResetHealth() {
    currentHealth = maxHealth;
    // Must come before ConfigureShield, which does nothing for a dead fighter. The accepted damage
    // version is left alone, so an attacker's comparison holds across a reset.
    invincible = dead = deathDeferred = false;
    claimedShots.clear();
    ConfigureShield(true, false, true);
}

void Health2D::ConfigureMaxHealth(int value, bool refill) {
    maxHealth = std::max(value, 1);
    if (refill || currentHealth > maxHealth) currentHealth = maxHealth;
    healthChanged.Emit(currentHealth);
}

void Health2D::CompleteDeferredDeath(Vec2 hitDirection) {
    // Both tests matter: a refill during the wait gives back hit points, and then no death
    // follows.
    if (deathDeferred && currentHealth == 0) CompleteDeath(hitDirection.DirectionOr(Vec2::Up));
}

void Health2D::DefeatForDebug(Vec2 hitDirection) {
    if (dead) return;
    // Bypasses ApplyDamage, so neither invincibility nor the shield helps.
    currentHealth = shieldCharges = 0;
    CompleteDeath(hitDirection);
    healthChanged.Emit(currentHealth);
}

// Shield

void Health2D::ConfigureShield(bool ready, bool advanced, bool rechargeEnabled) {
    if (dead) return;
    advancedShieldModule = advanced;
    shieldRechargeEnabled = rechargeEnabled;
    shieldCharges = ready ? MaxShieldCharges() : 0;
    shieldRechargeStartedAt = Time::Now();
    ShowShield();
    healthChanged.Emit(currentHealth);
}

void Health2D::ConfigureShieldRechargeMultiplier(float multiplier) {
    shieldRechargeTimeMultiplier = Clamp(multiplier, 0.25f, 2);
}

void Health2D::SetAdvancedShieldModule(bool fitted, bool refillOnEnable) {
    if (fitted && dead) return;
    const bool refill = fitted && refillOnEnable;
    const bool hadShield = HasShield();
    advancedShieldModule = fitted;
    // Without a refill the charges are just capped: 2 become 1 when the module goes, while 1 stays
    // 1 when it is fitted.
    shieldCharges = refill ? MaxShieldCharges() : std::min(shieldCharges, MaxShieldCharges());
    ShowShield();
    // A shield that was down has had its sweep from coming up.
    if (auto* visual = Object().Get<ShieldVisual2D>(); visual && refill && hadShield) visual->PlayAcquire();
    healthChanged.Emit(currentHealth);
}

void Health2D::OnUpdate() {
    if (dead) return;
    // Recharging starts from an empty shield and then gives every charge at once. An advanced
    // shield with one of its two charges left gains nothing here.
    if (!HasShield() && ShieldProgress() >= 1) shieldCharges = MaxShieldCharges();
    ShowShield();
}

float Health2D::ShieldProgress() const {
    if (HasShield()) return 1;
    if (!shieldRechargeEnabled) return 0;
    // With 15 seconds and a multiplier of 2 the shield takes 30, so 6 seconds after the start the
    // progress is 0.2.
    const float duration = std::max(shieldRechargeTime * shieldRechargeTimeMultiplier, ShortestRecharge);
    return Clamp01(Time::Since(shieldRechargeStartedAt) / duration);
}

void Health2D::ShowShield() {
    auto* visual = Object().Get<ShieldVisual2D>();
    if (!visual) return;

    visual->SetState(HasShield(), HasAdvancedShield(), ShieldProgress(), dead);
    const bool ready = HasShield() && !dead;
    // An empty optional does not equal false, so the first showing plays no sweep even when the
    // shield is ready.
    const bool wasDown = std::exchange(shieldShownReady, ready) == false;
    if (ready && wasDown) {
        visual->PlayAcquire();
        GameplayAudio2D::PlayShieldRecharge(Object().Position());
    }
}

// Damage

bool Health2D::TryClaimShotDamage(const SceneObject* source, std::uint32_t sourceShotId) {
    // emplace reports true just for a new pair, so several hits of one shot count once per
    // fighter. The damage methods do not check this; the caller must claim first.
    return !source || sourceShotId == 0 || claimedShots.emplace(source->InstanceId(), sourceShotId).second;
}

void Health2D::TakeDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint) {
    ApplyDamage({amount, hitDirection, hitPoint});
}

void Health2D::TakeMeleeDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint) {
    ApplyDamage(Hit{amount, hitDirection, hitPoint}.ByBlade());
}

bool Health2D::TryTakeMeleeDamage(int amount, Vec2 hitDirection, Vec2 hitPoint) {
    return ApplyDamage(Hit{.amount = amount, .direction = hitDirection, .point = hitPoint, .push = 0}.ByBlade());
}

void Health2D::TakeDirectDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint) {
    ApplyDamage({.amount = amount, .direction = hitDirection, .point = hitPoint, .direct = true});
}

void Health2D::TakeDirectMeleeDamage(int amount, Vec2 hitDirection, Vec2 hitPoint) {
    ApplyDamage(Hit{.amount = amount, .direction = hitDirection, .point = hitPoint, .direct = true}.ByBlade());
}

void Health2D::TakeDirectDamageWithHitAudioHandled(int amount, Vec2 hitDirection, Vec2 hitPoint) {
    ApplyDamage({.amount = amount, .direction = hitDirection, .point = hitPoint, .direct = true, .sharedSound = false});
}

void Health2D::TakeBladeClashDamage(Vec2 hitDirection, Vec2 hitPoint, Notifications& notifications) {
    // Events go to the caller's list, so no listener of them reacts before the other side is
    // damaged too.
    const Hit hit{.direction = hitDirection,
                  .point = hitPoint,
                  .direct = true,
                  .push = 0,
                  .notifications = &notifications,
                  .faceHurt = false};
    ApplyDamage(hit.ByBlade());
}

bool Health2D::TryTakeHeavyCoreDamage(int amount, Vec2 hitDirection, Vec2 hitPoint) {
    return ApplyDamage({.amount = amount,
                        .direction = hitDirection,
                        .point = hitPoint,
                        .shieldDamage = shieldCharges,
                        .push = heavyCoreHitImpulse,
                        .pushWhenLethal = true,
                        .feedback = DamageFeedbackKind::HeavyCore});
}

bool Health2D::ApplyDamage(const Hit& hit) {
    if (!AcceptsDamage()) return false;

    const RigidBody* body = Object().Get<RigidBody>();
    // Without a point, one is placed against the incoming direction: a hit moving along +x at a
    // centre of (0, 0) shows at (-0.28, 0).
    const Vec2 contactPoint =
        hit.point.value_or(body ? body->WorldCenterOfMass() - hit.Incoming() * ContactDistance : Object().Position());
    if (hit.feedback == DamageFeedbackKind::HeavyCore) {
        StrongImpactFeedback2D::PlayHeavyCoreVisualOnly(contactPoint, hit.Incoming());
    } else if (hit.feedback == DamageFeedbackKind::NonMelee) {
        StrongImpactFeedback2D::TryPlayNonMeleeFull(contactPoint, hit.Incoming());
    }
    if (hit.sharedSound) GameplayAudio2D::PlayNonMeleeHit(Object().Position());

    if (HasShield() && !hit.direct) {
        AbsorbWithShield(hit, contactPoint);
    } else {
        Wound(hit, contactPoint);
    }
    return true;
}

void Health2D::AbsorbWithShield(const Hit& hit, Vec2 contactPoint) {
    // Read before the charges drop, since the effects describe the shield that was hit. An
    // advanced shield hit once goes from 2 to 1, stays up and splits by 0.65; the next hit finds
    // 1, breaks it and splits by 0.85.
    const bool wasAdvanced = HasAdvancedShield();
    shieldCharges = std::max(shieldCharges - hit.shieldDamage, 0);
    NotifyAcceptedDamage(hit, true);

    auto* visual = Object().Get<ShieldVisual2D>();
    float split = ColorSplit::ShieldBreak;
    if (HasShield()) {
        split = wasAdvanced ? ColorSplit::AdvancedShieldHit : ColorSplit::ShieldHit;
        if (visual) visual->PlayImpact(wasAdvanced, contactPoint);
    } else {
        // Set before ShowShield, which would otherwise show progress from an older start.
        shieldRechargeStartedAt = Time::Now();
        if (visual) visual->PlayBreak(wasAdvanced, contactPoint);
    }
    // A heavy core hit on 2 charges gets the full split; on 1 charge it counts as a plain break.
    ArcadeDisplay2D::TriggerCombatImpact(hit.shieldDamage > 1 ? ColorSplit::Full : split);

    ShowShield();
    Push(hit, shieldHitImpulse);
    healthChanged.Emit(currentHealth);
}

void Health2D::Wound(const Hit& hit, Vec2 contactPoint) {
    // An amount of 0 or less still costs one point, and the result stops at 0.
    currentHealth = std::max(currentHealth - std::max(hit.amount, 1), 0);
    NotifyAcceptedDamage(hit, false);
    // The event may run later, so it carries the points left by this hit and a reference that is
    // tested in case the fighter has gone.
    RaiseOrHold(hit.notifications, [self = Ref<Health2D>(this), left = currentHealth] {
        if (self) self->healthChanged.Emit(left);
    });

    if (currentHealth > 0) {
        ArcadeDisplay2D::TriggerCombatImpact(ColorSplit::BodyHit);
        Push(hit, bodyHitImpulse);
        const auto* visual = Object().Get<PlayerVisual2D>();
        BattleFeedback2D::Emit(BattleFeedbackKind2D::BodyHit, contactPoint,
                               visual ? visual->PlayerColor() : UncoloredBodyHit, hit.Incoming(), BodyHitCueStrength);
        return;
    }

    ArcadeDisplay2D::TriggerCombatImpact(ColorSplit::Full);
    if (hit.pushWhenLethal) Push(hit, bodyHitImpulse);
    // If the handler answers true, the fighter stays at 0 points, not yet dead but closed to
    // further damage, until CompleteDeferredDeath.
    if (lethalDamageDelayHandler && lethalDamageDelayHandler(hit.Incoming())) {
        deathDeferred = invincible = true;
    } else {
        CompleteDeath(hit.Incoming(), hit.notifications);
    }
}

void Health2D::NotifyAcceptedDamage(const Hit& hit, bool shieldHit) {
    ++acceptedDamageVersion;
    if (MobileTouchControls2D::IsPlayableGun(Object().Get<GunPlayer2D>()))
        Core::MobileHaptics::Play(shieldHit ? Core::MobileHapticCue::Shield : Core::MobileHapticCue::Damage);
    if (hit.faceHurt) PlayerFaceCombatFeedback2D::NotifyHurt(&Object());
}

void Health2D::Push(const Hit& hit, float defaultImpulse) {
    RigidBody* body = Object().Get<RigidBody>();
    const float impulse = hit.push.value_or(defaultImpulse);
    // An impulse away from the centre of mass also turns the gun.
    if (body && impulse > 0)
        body->AddImpulseAt(hit.Incoming() * impulse, hit.point.value_or(body->WorldCenterOfMass()));
}

void Health2D::CompleteDeath(Vec2 direction, Notifications* notifications) {
    if (dead) return;
    // Set before the event, so listeners already see a dead fighter and damage they cause to it is
    // refused.
    dead = true;
    invincible = deathDeferred = false;
    ShowShield();
    RaiseOrHold(notifications, [self = Ref<Health2D>(this), direction] {
        if (self) self->died.Emit(*self, direction);
    });
}

} // namespace Wexmoral::TwoD
