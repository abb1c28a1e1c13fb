/*
 * Finds an object's team through its ancestors and joins the ally rule with the duel filter.
 */
#include "combat/fighter/combat_team.h"

#include "combat/fighter/combat_duel_filter.h"

namespace Wexmoral::TwoD {

int CombatTeam2D::ResolveTeamId(const SceneObject* context) {
    const CombatTeam2D* team = context ? context->GetInParents<CombatTeam2D>() : nullptr;
    return team ? team->teamId : UnassignedTeamId;
}

bool CombatTeam2D::CanHarm(int sourceTeamId, int targetTeamId) {
    // Two unassigned fighters are not allies, so they can harm each other.
    return !AreAllies(sourceTeamId, targetTeamId) && CombatDuelFilter2D::Allows(sourceTeamId, targetTeamId);
}

} // namespace Wexmoral::TwoD
