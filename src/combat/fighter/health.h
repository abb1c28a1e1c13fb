#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A fighter's hit points and recharging shield, on its root object. Everything that hurts a fighter comes through
/// here, and does nothing while the fighter is dead, invincible or waiting for a deferred death.
class Health2D final : public Component {
public:
    enum class DamageFeedbackKind { NonMelee = 0, Melee = 1, HeavyCore = 2 };
    /// Events held back, for the caller to run in order once both sides of a clash have been damaged.
    using Notifications = std::vector<std::function<void()>>;
    /// Gets the direction of a lethal hit, and answers whether the death waits for `CompleteDeferredDeath`.
    using LethalDamageDelay = std::function<bool(Vec2)>;

    float shieldRechargeTime = 15;
    float shieldHitImpulse = 0.85f;
    float bodyHitImpulse = 1.1f;
    float heavyCoreHitImpulse = 4.8f;

    /// Once between two resets, with the unit direction of the killing hit.
    Signal<Health2D&, Vec2> died;
    /// With the hit points, after every hit and every change of set-up; not when the shield recharges.
    Signal<int> healthChanged;

    int CurrentHealth() const { return currentHealth; }
    int MaxHealth() const { return maxHealth; }
    bool IsDead() const { return dead; }
    bool IsDeathDeferred() const { return deathDeferred; }
    bool IsInvincible() const { return invincible; }
    bool AcceptsDamage() const { return !dead && !deathDeferred && !invincible; }
    /// Rises with every hit that counted, so an attacker can tell whether its own did.
    std::uint32_t AcceptedDamageVersion() const { return acceptedDamageVersion; }

    /// Alive and unhurt, with one shield charge and no module.
    void ResetHealth();
    void ConfigureMaxHealth(int value, bool refill);
    void SetInvincible(bool value) { invincible = value; }
    void ConfigureLethalDamageDelay(LethalDamageDelay handler) { lethalDamageDelayHandler = std::move(handler); }
    void CompleteDeferredDeath(Vec2 hitDirection);
    void DefeatForDebug(Vec2 hitDirection);

    // Shield

    int ShieldCharges() const { return shieldCharges; }
    int MaxShieldCharges() const { return advancedShieldModule ? 2 : 1; }
    bool HasShield() const { return shieldCharges > 0; }
    bool HasAdvancedShieldModule() const { return advancedShieldModule; }
    bool HasAdvancedShield() const { return advancedShieldModule && shieldCharges > 1; }

    void ConfigureShield(bool ready, bool advanced, bool rechargeEnabled);
    /// Of the recharge time, 0.25..2.
    void ConfigureShieldRechargeMultiplier(float multiplier);
    void SetAdvancedShieldModule(bool fitted, bool refillOnEnable);
    void UpgradeShield() { SetAdvancedShieldModule(true, true); }
    void AddShield(int /*charges*/) { UpgradeShield(); }
    void AddBonusHealth(int /*amount*/) { UpgradeShield(); }
    void RemoveShieldUpgrade() { SetAdvancedShieldModule(false, false); }

    // Damage. A shield charge absorbs any amount; direct damage passes the shield by.

    /// True the first time that a shooter's shot is claimed on this fighter, and always without a shooter or an id.
    bool TryClaimShotDamage(const SceneObject* source, std::uint32_t sourceShotId);
    bool TryClaimLimitedShotDamage(const SceneObject* source, std::uint32_t sourceShotId) {
        return TryClaimShotDamage(source, sourceShotId);
    }

    void TakeDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint = {});
    void TakeMeleeDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint = {});
    /// Gives no push.
    bool TryTakeMeleeDamage(int amount, Vec2 hitDirection, Vec2 hitPoint);
    void TakeDirectDamage(int amount, Vec2 hitDirection, std::optional<Vec2> hitPoint = {});
    void TakeDirectMeleeDamage(int amount, Vec2 hitDirection, Vec2 hitPoint);
    void TakeDirectDamageWithHitAudioHandled(int amount, Vec2 hitDirection, Vec2 hitPoint);
    void TakeBladeClashDamage(Vec2 hitDirection, Vec2 hitPoint, Notifications& notifications);
    /// Takes every shield charge at once.
    bool TryTakeHeavyCoreDamage(int amount, Vec2 hitDirection, Vec2 hitPoint);

private:
    struct Hit;

    void OnCreate() override { ResetHealth(); }
    void OnUpdate() override;

    bool ApplyDamage(const Hit& hit);
    void AbsorbWithShield(const Hit& hit, Vec2 contactPoint);
    void Wound(const Hit& hit, Vec2 contactPoint);
    void NotifyAcceptedDamage(const Hit& hit, bool shieldHit);
    void Push(const Hit& hit, float defaultImpulse);
    void CompleteDeath(Vec2 direction, Notifications* notifications = nullptr);

    float ShieldProgress() const;
    void ShowShield();

    int maxHealth = 1;
    int currentHealth = 1;
    bool invincible = false;
    bool dead = false;
    bool deathDeferred = false;
    std::uint32_t acceptedDamageVersion = 0;
    LethalDamageDelay lethalDamageDelayHandler;
    std::set<std::pair<int, std::uint32_t>> claimedShots; ///< the shooter's instance id, and the shot id

    int shieldCharges = 1;
    bool advancedShieldModule = false;
    bool shieldRechargeEnabled = true;
    float shieldRechargeTimeMultiplier = 1;
    double shieldRechargeStartedAt = 0;
    std::optional<bool> shieldShownReady; ///< none until the shield has been shown
};

} // namespace Wexmoral::TwoD
