/*
 * Fires the first round of a three-round burst at once, then runs a routine that times the other
 * two and waits for the burst to resolve. Laser rounds share one volley, whose count and failure
 * flag tell when the burst is over and whether it succeeded. Clearing `pending` through Cancel
 * ends the routine without the completion callback.
 */
#include "combat/weapon/triple_shot_burst.h"

#include "combat/weapon/laser/laser_emitter.h"
#include "combat/weapon/laser/laser_volley.h"
#include "combat/weapon/shooter.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/shot_spawning.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr int TripleShotRoundCount = 3;

} // namespace

void TripleShotBurst::Start(const Shot& shot, std::function<void()> onCompleted) {
    pending = true;
    if (shot.laser) {
        volley = laser.Fire(shot);
    } else {
        ShotSpawning::FireProjectiles(weapon, shot);
    }
    // Firing the first round can lead to Cancel, which clears `pending`; the follow-ups must not
    // start then.
    if (pending) followups = weapon.StartRoutine(FireFollowups(shot, std::move(onCompleted)));
}

void TripleShotBurst::Cancel() {
    followups.Stop();
    // The volley is shared, so the flag is set for its other holders before this pointer is
    // dropped.
    if (volley) volley->abandoned = true;
    volley.reset();
    pending = false;
}

Routine TripleShotBurst::FireFollowups(Shot shot, std::function<void()> onCompleted) {
    // The follow-ups sound like plain triple-shot rounds, unless they are heavy.
    if (!shot.IsHeavyCore()) shot.magazine.reset();

    int rounds = 1;
    float elapsed = 0;
    while (pending && CanFollowThrough(weapon)) {
        // With an interval of 0.065 the follow-ups are due at 0.065 and 0.13; a single 0.2 s frame
        // fires both without another wait.
        if (rounds < TripleShotRoundCount && elapsed >= shot.burstInterval * static_cast<float>(rounds)) {
            FireFollowup(shot);
            ++rounds;
        } else if (rounds == TripleShotRoundCount && (!volley || volley->resolvedCount == TripleShotRoundCount)) {
            // Read before Cancel, which drops the volley.
            const bool completed = !volley || !volley->failed;
            Cancel();
            if (completed) onCompleted();
            co_return;
        } else {
            co_await NextFrame();
            elapsed += Time::Delta();
        }
    }
    Cancel();
}

void TripleShotBurst::FireFollowup(Shot& shot) {
    shot.origin = weapon.GetUnderbarrelMuzzlePosition();
    shot.direction = weapon.FireDirection();
    if (shot.laser) {
        laser.FireFollowup(shot, volley);
    } else {
        ShotSpawning::FireProjectiles(weapon, shot);
    }
    const float impulse = shot.recoilImpulse * Clamp01(weapon.settings.tripleShotFollowupRecoilMultiplier);
    weapon.Object().Get<RigidBody>()->AddImpulse(shot.RecoilDirection() * impulse);
}

} // namespace Wexmoral::TwoD
