/*
 * Splits four fighters into two sides by their position relative to the gate, then turns, teams
 * and targets them for the semifinals and the final. Draw makes the bracket; the pairing methods
 * work out afresh who is alive on each call, so they can be called again after a death. Damage
 * pairs are expressed as team numbers, so EnsureUniqueTeams belongs before the pairing.
 */
#include "arena/mechanics/tournament_bracket.h"

#include <set>

#include "arena/mechanics/tournament_contender.h"
#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {

namespace {

using Side = TournamentBracket::Side;

// Skips empty references and dead fighters, and keeps the order of the side.
std::vector<GunPlayer2D*> Living(const Side& side) {
    std::vector<GunPlayer2D*> living;
    for (GunPlayer2D* fighter : side) {
        if (fighter && !fighter->Health().IsDead()) living.push_back(fighter);
    }
    return living;
}

/// In order along the divider.
Side Seeded(const std::vector<GunPlayer2D*>& pair, bool horizontalDivider) {
    // Tuples compare element by element, so the second coordinate counts only on a tie in the
    // first, and the instance id settles fighters on the same spot.
    const auto rank = [horizontalDivider](const GunPlayer2D* fighter) {
        const auto [x, y] = fighter->Object().Position();
        return horizontalDivider ? std::tuple{x, y, fighter->InstanceId()} : std::tuple{y, x, fighter->InstanceId()};
    };
    return rank(pair[0]) < rank(pair[1]) ? Side{pair[0], pair[1]} : Side{pair[1], pair[0]};
}

void Face(GunPlayer2D& fighter, bool left) {
    if (auto* brain = fighter.Object().Get<TournamentFacing>()) return brain->SetTournamentSpawnFacing(left);
    fighter.SetVisualMirrored(left);
    fighter.Body().SetRotation(0);
    fighter.Body().angularVelocity = 0;
}

void Retarget(const Side& attackers, const Side& targets) {
    for (GunPlayer2D* attacker : Living(attackers)) {
        std::vector<GunPlayer2D*> opponents = Living(targets);
        // In a semifinal both arguments are the same side, so the attacker must be struck from its
        // own list of opponents. In the final it is not in the list and nothing is erased.
        std::erase(opponents, attacker);
        for (auto* brain : attacker->Object().GetAll<TournamentTargeting>())
            brain->SetTournamentTarget(opponents.empty() ? nullptr : opponents.front(), false);
    }
}

} // namespace

std::optional<TournamentBracket> TournamentBracket::Draw(const SceneObject& gate, bool horizontalDivider) {
    std::vector<GunPlayer2D*> leftPair, rightPair;
    for (GunPlayer2D* fighter : GunPlayer2D::ActiveInstances()) {
        // The projection on the gate's right axis is negative on the left side. A fighter exactly
        // on the line belongs to neither side, and the draw is abandoned.
        const float offset = Dot(fighter->Object().Position() - gate.Position(), gate.Right());
        if (offset == 0) return {};
        (offset < 0 ? leftPair : rightPair).push_back(fighter);
    }
    if (leftPair.size() != 2 || rightPair.size() != 2) return {};

    TournamentBracket bracket;
    bracket.left = Seeded(leftPair, horizontalDivider);
    bracket.right = Seeded(rightPair, horizontalDivider);
    return bracket;
}

void TournamentBracket::FaceOpponents(bool horizontalDivider) const {
    for (const Side* side : {&left, &right}) {
        for (std::size_t i = 0; i < side->size(); ++i) {
            GunPlayer2D& fighter = *(*side)[i];
            const bool opponentIsLeft = (*side)[1 - i]->Object().Position().x < fighter.Object().Position().x;
            Face(fighter, horizontalDivider ? opponentIsLeft : side == &right);
        }
    }
}

void TournamentBracket::EnsureUniqueTeams() const {
    std::set<int> teams;
    const GunPlayer2D* campaignPlayer = nullptr;
    for (const GunPlayer2D* fighter : Fighters()) {
        const int team = fighter->TeamId();
        // Unassigned fighters are left out and duplicates collapse, so the set reaches four only
        // when all have a team of their own. Two sharing a team leave three, and teams are dealt
        // out anew.
        if (team > CombatTeam2D::UnassignedTeamId) teams.insert(team);
        if (!campaignPlayer && fighter->PlayerIndex() == 0 && team == CombatTeam2D::CampaignPlayerTeamId)
            campaignPlayer = fighter;
    }
    if (teams.size() == Fighters().size()) return;

    int index = 0;
    for (const GunPlayer2D* fighter : Fighters()) {
        // The index advances only for fighters that are reassigned, so beside a campaign player
        // the others take versus teams 0, 1 and 2.
        if (fighter != campaignPlayer)
            CombatTeam2D::GetOrAdd(fighter->Object()).Assign(CombatTeam2D::VersusTeamId(index++));
    }
}

void TournamentBracket::PairSemifinalists() const {
    std::vector<CombatDuelFilter2D::TeamPair> pairs;
    for (const Side& side : {left, right}) {
        Retarget(side, side);
        // A semifinal that is already decided adds no pair.
        if (Living(side).size() == 2) pairs.emplace_back(side[0]->TeamId(), side[1]->TeamId());
    }
    CombatDuelFilter2D::SetPairs(pairs);
}

void TournamentBracket::PairFinalists() const {
    Retarget(left, right);
    Retarget(right, left);
    std::vector<CombatDuelFilter2D::TeamPair> pairs;
    // Living is indexed at 0 only once both sides are known to have someone; otherwise an empty
    // list is passed on.
    if (LeftAlive() > 0 && RightAlive() > 0) pairs.emplace_back(Living(left)[0]->TeamId(), Living(right)[0]->TeamId());
    CombatDuelFilter2D::SetPairs(pairs);
}

int TournamentBracket::LeftAlive() const {
    return static_cast<int>(Living(left).size());
}

int TournamentBracket::RightAlive() const {
    return static_cast<int>(Living(right).size());
}

} // namespace Wexmoral::TwoD
