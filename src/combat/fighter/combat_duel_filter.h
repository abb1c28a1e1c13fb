#pragma once

#include <utility>
#include <vector>

/// While it is active, teams harm each other only within the listed pairs.
namespace Wexmoral::TwoD::CombatDuelFilter2D {

using TeamPair = std::pair<int, int>;

bool IsActive();
/// Also a start-up hook.
void Clear();
/// Keeps the first four pairs of opponents. Any list but an empty one switches the filter on.
void SetPairs(const std::vector<TeamPair>& pairs);
bool Allows(int sourceTeamId, int targetTeamId);

} // namespace Wexmoral::TwoD::CombatDuelFilter2D
