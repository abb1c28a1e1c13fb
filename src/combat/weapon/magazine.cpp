/*
 * Counts a player's rounds, runs the reload and feeds the indicator. Base rounds are counted here,
 * while a powerup's uses stay with the weapon and are merely observed, to learn the fullest count
 * seen and the moment they run out. CommitShot records a shot and may start a reload; Update
 * starts one for a powerup that vanished, and advances it.
 */
#include "combat/weapon/magazine.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/gun_brain.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"

namespace Wexmoral::TwoD {

// An ordinary enemy never runs out, even with a GunPlayer2D on its object, and CanFire lets it
// shoot regardless of reload state.
bool Magazine::IsFinite() const {
    const auto* brain = weapon.Object().GetInParents<GunBrain>();
    return weapon.Object().Get<GunPlayer2D>() && !(brain && brain->IsOrdinaryEnemy());
}

bool Magazine::CanFire() const {
    // Closes the gap between a powerup running out and the Update that starts the reload: firing
    // is blocked already.
    const bool ranDry = observedType && !weapon.ActiveMagazineType();
    return (reloadRemaining <= 0 && !ranDry) || !IsFinite();
}

float Magazine::ReloadProgress() const {
    // With a reload of 2 s and 0.5 s remaining this gives 0.75.
    return IsReloading() ? 1 - reloadRemaining / weapon.settings.ReloadSeconds() : 1;
}

void Magazine::Refill() {
    baseRounds = weapon.BaseMagazineCapacity();
    reloadRemaining = 0;
    observedType.reset();
    observedCapacity = 0;
    indicator.ClearPulses();
}

void Magazine::CommitShot(std::optional<PowerupType2D> firedFrom) {
    if (!IsFinite()) return;
    indicator.PulseShot();
    if (firedFrom) {
        // Adds the shot just fired back to the count, so the capacity includes it: with 4 uses
        // left it observes 5, and the bar then shows 4 / 5.
        Observe(firedFrom, weapon.GetRemainingUses(*firedFrom) + 1);
    } else {
        baseRounds = std::max(baseRounds - 1, 0);
    }
    observedType = weapon.ActiveMagazineType();
    if (firedFrom ? !observedType : baseRounds == 0) BeginReload();
}

void Magazine::ForceReload() {
    baseRounds = 0;
    // Cleared first because BeginReload returns early while a reload runs; this way a running one
    // restarts at its full time.
    reloadRemaining = 0;
    BeginReload();
}

void Magazine::Update() {
    if (!IsFinite() || !IsOwnerAlive()) return indicator.Hide();

    const std::optional<PowerupType2D> current = weapon.ActiveMagazineType();
    // Must precede Observe, which overwrites the observed type and with it the sign that a powerup
    // has just run out.
    if (observedType && !current) BeginReload();
    Observe(current, current ? weapon.GetRemainingUses(*current) : 0);
    // Time stands still for the reload while the owner is locked, suppressed or not simulated;
    // being mounted in a bunker does not stop it.
    if (reloadRemaining > 0 && IsOwnerInPlay() && IsOwnerSimulated()) AdvanceReload();

    const GunPlayer2D& owner = *weapon.Object().Get<GunPlayer2D>();
    if (owner.IsBunkerMounted()) return indicator.Hide();
    if (!CanShowFeedback()) indicator.ClearPulses();
    indicator.Show(weapon.Object(), {Fill(), reloadRemaining > 0, current.has_value(), owner.PlayerColor()});
}

void Magazine::Observe(std::optional<PowerupType2D> type, int charges) {
    // The same type keeps its highest count as capacity, so the bar falls as uses are spent; a new
    // type starts from its current count.
    observedCapacity = type == observedType ? std::max(observedCapacity, charges) : charges;
    observedType = type;
}

void Magazine::BeginReload() {
    if (reloadRemaining > 0) return;
    reloadRemaining = weapon.settings.ReloadSeconds();
    if (!CanShowFeedback()) return;
    indicator.PulseReloadStarted();
    if (weapon.IsActiveAndEnabled() && IsOwnerSimulated())
        GameplayAudio2D::PlayMagazineReloadStarted(weapon.Object().Position());
}

void Magazine::AdvanceReload() {
    reloadRemaining = std::max(reloadRemaining - Time::Delta(), 0.0f);
    if (reloadRemaining > 0) return;

    // Rounds come back at the end of the reload, not gradually, and listeners are told after the
    // refill.
    baseRounds = weapon.BaseMagazineCapacity();
    if (CanShowFeedback()) {
        indicator.PulseReady();
        GameplayAudio2D::PlayMagazineReloadReady(weapon.Object().Position());
    }
    weapon.changed.Emit();
}

float Magazine::Fill() const {
    if (reloadRemaining > 0) return ReloadProgress();
    const int rounds = observedType ? weapon.GetRemainingUses(*observedType) : baseRounds;
    // At least 1, so that an observed type with no charges cannot cause a division by zero.
    const int capacity = observedType ? std::max(observedCapacity, 1) : weapon.BaseMagazineCapacity();
    return Clamp01(static_cast<float>(rounds) / static_cast<float>(capacity));
}

bool Magazine::IsOwnerAlive() const {
    const auto* health = weapon.Object().Get<Health2D>();
    return health && !health->IsDead();
}

bool Magazine::IsOwnerInPlay() const {
    return !weapon.FiringSuppressed() && !weapon.Object().Get<GunPlayer2D>()->ControlsLocked();
}

bool Magazine::IsOwnerSimulated() const {
    const auto* body = weapon.Object().Get<RigidBody>();
    return body && body->simulated;
}

bool Magazine::CanShowFeedback() const {
    return IsOwnerAlive() && IsOwnerInPlay() && !weapon.Object().Get<GunPlayer2D>()->IsBunkerMounted() &&
           Time::Scale() > 0 && MagazineIndicator::VisibleGrip(weapon.Object());
}

} // namespace Wexmoral::TwoD
