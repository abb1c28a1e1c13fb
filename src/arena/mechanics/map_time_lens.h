/*
 * Ties a trigger circle to a record of the bullets inside it. Physics events add and remove
 * bullets, each physics step lets the record forget unavailable ones, and disabling the lens or
 * switching off its map releases the rest. The frame update reads the count to drive the glow.
 */
#pragma once

#include "arena/mechanics/bullet_contacts.h"
#include "arena/mechanics/map_playtest_mechanism.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral {
class CircleCollider;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// A circle in which projectiles fly slowly. Fighters pass through unaffected.
class MapTimeLens2D final : public MapPlaytestMechanism2D, public ContactListener {
public:
    static constexpr float RecommendedProjectileSpeedMultiplier = 0.55f;
    static constexpr float DormantOpacity = 0.58f;

    Ref<CircleCollider> triggerCollider;
    float projectileSpeedMultiplier = RecommendedProjectileSpeedMultiplier;
    float enterBlendDuration = 0.08f;
    float recoverBlendDuration = 0.14f;
    Ref<SpriteRenderer> fieldRenderer;

    int TrackedBulletCount() const { return static_cast<int>(bullets.Entries().size()); }

private:
    void OnCreate() override { DrawField(); }
    void OnMapActiveChanged(bool active) override;
    void OnPhysicsStep() override { bullets.ForgetUnavailable(); }
    void OnUpdate() override;
    void OnDisable() override { ReleaseBullets(); }
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    bool TryClaimCue(const Bullet2D& bullet);
    void ReleaseBullets();
    void DrawField();

    BulletContacts bullets;
    double activatedAt = 0;
    // This and nextContactFeedbackAt are in unscaled time, while activatedAt comes from Time::Now.
    // Each must be compared with its own clock.
    double lastEntryAt = -Infinity;
    double nextContactFeedbackAt = 0;
    float displayedActivity = 0;
    // SmoothDamp's state between frames; it is cleared together with displayedActivity so that an
    // old glow does not carry over.
    float activityVelocity = 0;
    Vec2 lastEntryDirection = Vec2::Up;
};

} // namespace Wexmoral::TwoD
