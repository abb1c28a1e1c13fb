/*
 * Counts wins twice, for the current group and for the whole match, and ranks the players when a
 * group is full. The order of calls is fixed: RecordRound until SummaryDue, then CreateSummary,
 * which changes nothing and may be repeated, then CompleteSummary before the next round can be
 * recorded.
 */
#include "versus/versus_score_session.h"

#include <stdexcept>

#include "core/session/game_config.h"

namespace Wexmoral::TwoD {

VersusScoreSession2D::VersusScoreSession2D(int playerCount, int groupLength) : roundsPerSummary(groupLength) {
    if (playerCount < Core::GameConfig::MinVersusPlayers || playerCount > Core::GameConfig::MaxLocalPlayers)
        throw std::invalid_argument("playerCount is out of range.");
    if (roundsPerSummary <= 0) throw std::invalid_argument("roundsPerSummary is out of range.");
    scores.resize(playerCount);
}

void VersusScoreSession2D::RecordRound(std::optional<int> winnerIndex) {
    // Both checks come before the first change, so a call that throws leaves the score as it was.
    if (winnerIndex && (*winnerIndex < 0 || *winnerIndex >= PlayerCount()))
        throw std::invalid_argument("winnerIndex is out of range.");
    if (SummaryDue()) throw std::logic_error("Finish the pending standings before recording another round.");
    if (winnerIndex) {
        ++scores[*winnerIndex].inGroup;
        ++scores[*winnerIndex].total;
    }
    // A draw counts as a round too, so a group can fill up without a win.
    ++completedRounds;
    ++roundsInGroup;
}

VersusScoreSummary2D VersusScoreSession2D::CreateSummary(std::span<const Color> playerColors) const {
    if (!SummaryDue()) throw std::logic_error("The round group is not complete.");
    std::vector<VersusStanding2D> rows;
    for (int player = 0; const Score& score : scores) {
        // The rank is one more than the number of players with more wins in the group: wins of 3,
        // 3, 1 and 0 give ranks 1, 1, 3 and 4.
        const auto ahead = std::ranges::count_if(scores, [&](const Score& it) { return it.inGroup > score.inGroup; });
        rows.push_back({.playerIndex = player,
                        .rank = static_cast<int>(ahead) + 1,
                        .wins = score.inGroup,
                        .totalWins = score.total,
                        .color = player < std::ssize(playerColors) ? playerColors[player] : Color::White});
        ++player;
    }
    // Stable, so players who share a rank stay in player order.
    std::ranges::stable_sort(rows, {}, &VersusStanding2D::rank);
    // With 10 rounds completed and 5 in the group, the group runs from round 6 to round 10.
    return {groupNumber, completedRounds - roundsInGroup + 1, completedRounds, std::move(rows)};
}

void VersusScoreSession2D::CompleteSummary() {
    if (!SummaryDue()) return;
    for (Score& score : scores) score.inGroup = 0;
    roundsInGroup = 0;
    ++groupNumber;
}

} // namespace Wexmoral::TwoD
