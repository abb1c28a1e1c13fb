#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace Wexmoral::TwoD {

/// One player's row in the standings.
struct VersusStanding2D {
    int playerIndex = 0;
    int rank = 1; ///< shared by equal wins: 1, 1, 3, 4
    int wins = 0; ///< in the group
    int totalWins = 0;
    Color color = Color::White;
};

/// A completed group of rounds. Rounds are numbered from 1 through the whole match.
struct VersusScoreSummary2D {
    bool HasWinner() const { return !standings.empty() && standings.front().wins > 0; }
    int RoundCount() const { return lastRound - firstRound + 1; }

    int groupNumber = 1;
    int firstRound = 1;
    int lastRound = 1;
    std::vector<VersusStanding2D> standings; ///< best first
};

/// The score of one match. Rounds are counted in groups, and each group ends in the standings.
class VersusScoreSession2D {
public:
    static constexpr int DefaultRoundsPerSummary = 5;

    explicit VersusScoreSession2D(int playerCount, int groupLength = DefaultRoundsPerSummary);

    int PlayerCount() const { return static_cast<int>(scores.size()); }
    int TotalWins(int playerIndex) const { return scores.at(playerIndex).total; }
    int CompletedRounds() const { return completedRounds; }
    int RoundsInGroup() const { return roundsInGroup; }
    int GroupNumber() const { return groupNumber; }
    int RoundsPerSummary() const { return roundsPerSummary; }
    bool SummaryDue() const { return roundsInGroup >= roundsPerSummary; }

    /// No winner is a draw. Throws while the summary is due.
    void RecordRound(std::optional<int> winnerIndex);
    /// Throws unless the summary is due. A player without a colour is white.
    VersusScoreSummary2D CreateSummary(std::span<const Color> playerColors = {}) const;
    /// Opens the next group, if this one is complete.
    void CompleteSummary();

private:
    struct Score {
        int inGroup = 0;
        int total = 0;
    };

    std::vector<Score> scores;
    int roundsPerSummary;
    int completedRounds = 0;
    int roundsInGroup = 0;
    int groupNumber = 1;
};

} // namespace Wexmoral::TwoD
