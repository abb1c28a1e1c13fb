#pragma once

#include <algorithm>

#include "engine/scene/component.h"

namespace Wexmoral::TwoD {

/// A fighter's side, on its root object, and the rule of who may harm whom.
class CombatTeam2D final : public Component {
public:
    /// Harms, and is harmed by, everyone.
    static constexpr int UnassignedTeamId = 0;
    static constexpr int CampaignPlayerTeamId = 1;
    static constexpr int CampaignEnemyTeamId = 2;
    static constexpr int VersusTeamBaseId = 100;

    int TeamId() const { return teamId; }
    bool HasAssignedTeam() const { return teamId > UnassignedTeamId; }
    void Assign(int newTeamId) { teamId = std::max(newTeamId, UnassignedTeamId); }

    static CombatTeam2D& GetOrAdd(SceneObject& root) { return root.GetOrAdd<CombatTeam2D>(); }
    /// The team of that object or its nearest ancestor with one.
    static int ResolveTeamId(const SceneObject* context);
    static constexpr int VersusTeamId(int playerIndex) { return VersusTeamBaseId + std::max(playerIndex, 0); }

    static constexpr bool AreAllies(int first, int second) { return first > UnassignedTeamId && first == second; }
    static bool AreAllies(int first, const SceneObject* second) { return AreAllies(first, ResolveTeamId(second)); }
    static bool AreAllies(const SceneObject* first, const SceneObject* second) {
        return AreAllies(ResolveTeamId(first), second);
    }
    static constexpr bool AreOpponents(int first, int second) {
        return first > UnassignedTeamId && second > UnassignedTeamId && first != second;
    }

    /// Allies never can; opponents can unless the duel filter keeps them apart.
    static bool CanHarm(int sourceTeamId, int targetTeamId);
    static bool CanHarm(int sourceTeamId, const SceneObject* target) {
        return CanHarm(sourceTeamId, ResolveTeamId(target));
    }
    static bool CanHarm(const SceneObject* source, const SceneObject* target) {
        return CanHarm(ResolveTeamId(source), target);
    }

private:
    int teamId = UnassignedTeamId;
};

} // namespace Wexmoral::TwoD
