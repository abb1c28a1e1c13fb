/*
 * Decides whether a contact between two colliders is a clash of live blades, and if so hurts and
 * pushes both sides. Two static tables keyed by the pair of colliders carry the state: one holds
 * the contacts already handled, the other the time of each recent clash. TryHandle fills both,
 * while EndContact and ReleaseBlade clear only the contacts, so that the cooldown outlasts a
 * separation.
 */
#include "combat/attachments/melee_blade_clash.h"

#include <map>
#include <set>

#include "combat/attachments/attachment_instance.h"
#include "combat/attachments/melee_blade.h"
#include "combat/attachments/melee_contact.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/health.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "feel/effects/strong_impact_feedback.h"

namespace Wexmoral::TwoD::MeleeBladeClash2D {
namespace {

constexpr float ClashImpulse = 5;

/// Two colliders' instance ids, the lower first.
using Pair = std::pair<int, int>;

std::set<Pair> activePairs;                 ///< handled, and still touching
std::map<Pair, double> lastPairTriggeredAt; ///< of those that may still be cooling down

Pair PairOf(const Collider& a, const Collider& b) {
    // Sorting makes the key the same from either side: colliders 12 and 7 give (7, 12) in both
    // orders.
    return {std::min(a.InstanceId(), b.InstanceId()), std::max(a.InstanceId(), b.InstanceId())};
}

float SecondsSinceClash(Pair pair) {
    const auto last = lastPairTriggeredAt.find(pair);
    // Infinity for a pair with no record passes the cooldown and can't equal zero, the value by
    // which TryHandle recognises a clash of this very moment.
    return last != lastPairTriggeredAt.end() ? Time::Since(last->second) : Infinity;
}

SceneObject* OwnerOfLiveBlade(const Collider& collider) {
    const auto* blade = collider.Object().Get<MeleeBlade2D>();
    return blade ? blade->TryGetActiveOwner(collider) : nullptr;
}

/// A bayonet takes the blow for its gun.
void Strike(const Collider& blade, SceneObject& owner, Vec2 direction, Vec2 point, Health2D::Notifications& deferred) {
    // The push comes before the damage, and goes to the fighter even where a bayonet takes the
    // blow.
    MeleeContact2D::PushAway(owner.GetInParents<RigidBody>(), direction, ClashImpulse);
    if (auto* bayonet = blade.Object().Get<AttachmentInstance2D>()) {
        bayonet->TakeBladeClashDamage(direction);
    } else {
        owner.GetInParents<Health2D>()->TakeBladeClashDamage(direction, point, deferred);
    }
}

} // namespace

bool TryHandle(const Collider& first, const Collider& second, Vec2 contactPoint) {
    const Pair pair = PairOf(first, second);
    SceneObject* firstOwner = OwnerOfLiveBlade(first);
    SceneObject* secondOwner = OwnerOfLiveBlade(second);
    // The other side hears of a clash too, possibly after the clash has broken a blade.
    if (!firstOwner || !secondOwner) return SecondsSinceClash(pair) == 0;
    if (firstOwner == secondOwner || !CombatTeam2D::CanHarm(firstOwner, secondOwner)) return false;
    // Still a clash, but the pair isn't recorded, so the same contact can take effect later if it
    // is reported again.
    if (!MeleeContact2D::CanDealDamage(firstOwner) || !MeleeContact2D::CanDealDamage(secondOwner)) return true;
    // The pair is inserted before the cooldown is looked at. Blades that clash at 10.0 s, part and
    // meet again at 10.5 s are marked as handled without effect, and stay so past 10.7 s until
    // they part once more.
    if (!activePairs.insert(pair).second || SecondsSinceClash(pair) < PairRetriggerCooldown) return true;

    // Drops expired times, so the map doesn't grow with every pair that ever met.
    std::erase_if(lastPairTriggeredAt, [](const auto& it) { return Time::Since(it.second) >= PairRetriggerCooldown; });
    lastPairTriggeredAt[pair] = Time::Now();

    // Points from the first fighter to the second, or up if both stand on the same spot. Each side
    // is thrown along its own outward sense.
    const Vec2 direction = (secondOwner->Position() - firstOwner->Position()).DirectionOr(Vec2::Up);
    StrongImpactFeedback2D::TryPlayMeleeFull(contactPoint, direction, true);
    // Neither death is announced before both sides have been hurt.
    Health2D::Notifications deferred;
    Strike(first, *firstOwner, -direction, contactPoint, deferred);
    Strike(second, *secondOwner, direction, contactPoint, deferred);
    PlayerFaceCombatFeedback2D::NotifyClash(firstOwner, secondOwner);
    for (const auto& notify : deferred) notify();
    return true;
}

void EndContact(const Collider& first, const Collider& second) {
    activePairs.erase(PairOf(first, second));
}

void ReleaseBlade(const Collider& blade) {
    const int id = blade.InstanceId();
    // A blade may touch several others at once, so each pair that names it on either side has to
    // go.
    std::erase_if(activePairs, [id](Pair pair) { return pair.first == id || pair.second == id; });
}

void ResetStaticState() {
    activePairs.clear();
    lastPairTriggeredAt.clear();
}

} // namespace Wexmoral::TwoD::MeleeBladeClash2D
