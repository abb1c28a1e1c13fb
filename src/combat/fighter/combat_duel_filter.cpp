/*
 * Holds one shared list of team pairs and answers whether a source may harm a target under it.
 */
#include "combat/fighter/combat_duel_filter.h"

#include "combat/fighter/combat_team.h"

namespace Wexmoral::TwoD::CombatDuelFilter2D {
namespace {

constexpr std::size_t MaxPairs = 4;

bool active = false;
std::vector<TeamPair> duels;

} // namespace

bool IsActive() {
    return active;
}

void Clear() {
    SetPairs({});
}

void SetPairs(const std::vector<TeamPair>& pairs) {
    // Taken from the list as given: {(3, 3)} is dropped below as no pair of opponents, yet the
    // filter is on and keeps all assigned teams apart.
    active = !pairs.empty();
    duels.clear();
    for (const auto& [first, second] : pairs) {
        if (duels.size() < MaxPairs && CombatTeam2D::AreOpponents(first, second)) duels.emplace_back(first, second);
    }
}

bool Allows(int sourceTeamId, int targetTeamId) {
    // The smaller id reveals an unassigned team on either side, which the filter leaves alone.
    if (!active || std::min(sourceTeamId, targetTeamId) <= CombatTeam2D::UnassignedTeamId) return true;
    return std::ranges::any_of(duels, [&](const TeamPair& duel) {
        return duel == TeamPair{sourceTeamId, targetTeamId} || duel == TeamPair{targetTeamId, sourceTeamId};
    });
}

} // namespace Wexmoral::TwoD::CombatDuelFilter2D
