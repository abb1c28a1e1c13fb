/*
 * Passes hits, hurts and clashes on to the PlayerFaceVisual2D found on the actor or above it. All
 * notifications go through React, which logs the first failure and swallows it, so combat code can
 * call them mid-hit.
 */
#include "combat/visuals/player_face_combat_feedback.h"

#include "combat/fighter/health.h"
#include "combat/visuals/player_face_visual.h"

namespace Wexmoral::TwoD::PlayerFaceCombatFeedback2D {
namespace {

using Core::PlayerFaceReaction;

bool reactionFailureReported = false;

void React(const SceneObject* actor, PlayerFaceReaction reaction) {
    auto* face = actor ? actor->GetInParents<PlayerFaceVisual2D>() : nullptr;
    if (!face) return;
    // The callers are in the middle of resolving a hit, which a face must never cut short.
    try {
        face->React(reaction);
    } catch (const std::exception& failure) {
        // exchange returns the old flag: false on the first failure, which logs, then true, which
        // stays silent until ResetStaticState.
        if (!std::exchange(reactionFailureReported, true))
            Log::Warning("[PlayerFaceReaction] Optional reaction unavailable: {}", failure.what());
    }
}

} // namespace

void ResetStaticState() {
    reactionFailureReported = false;
}

void NotifyHit(const SceneObject* attacker) {
    React(attacker, PlayerFaceReaction::Hit);
}

void NotifyAcceptedHit(const SceneObject* attacker, const Health2D& target, std::uint32_t previousDamageVersion) {
    // A version read as 7 before the blow and still 7 now means the target refused the damage.
    if (target.AcceptedDamageVersion() != previousDamageVersion) NotifyHit(attacker);
}

void NotifyHurt(const SceneObject* actor) {
    React(actor, PlayerFaceReaction::Hurt);
}

void NotifyClash(const SceneObject* firstActor, const SceneObject* secondActor) {
    React(firstActor, PlayerFaceReaction::Clash);
    // One actor in both roles reacts once.
    if (secondActor != firstActor) React(secondActor, PlayerFaceReaction::Clash);
}

} // namespace Wexmoral::TwoD::PlayerFaceCombatFeedback2D
