/*
 * Checks the score session and the choice of spawn points by plain calls, with no game running. A
 * session records rounds until a summary is due, and must be told that the summary is complete
 * before it takes more.
 */
#include <gtest/gtest.h>

#include "versus/versus_score_session.h"
#include "versus/versus_spawn_points.h"

namespace Wexmoral::TwoD {
namespace {

using Rows = std::vector<std::array<int, 4>>;

/// Player, rank, wins and total wins.
Rows RowsOf(const VersusScoreSummary2D& summary) {
    Rows rows;
    for (const auto& it : summary.standings) rows.push_back({it.playerIndex, it.rank, it.wins, it.totalWins});
    return rows;
}

TEST(VersusScoreSession, RanksEachGroupByItsOwnWins) {
    VersusScoreSession2D session(4, 7);
    // Players 1 and 2 win three each, player 0 one and player 3 none. Equal wins share rank 1 in
    // player order, and the next rank is 3, not 2.
    for (const int winner : {2, 1, 0, 2, 1, 2, 1}) session.RecordRound(winner);
    const Color colors[] = {Color::Black, Color::Clear};
    const VersusScoreSummary2D first = session.CreateSummary(colors);
    EXPECT_EQ(RowsOf(first), (Rows{{1, 1, 3, 3}, {2, 1, 3, 3}, {0, 3, 1, 1}, {3, 4, 0, 0}}));
    EXPECT_EQ(first.standings[0].color, Color::Clear);
    // Only two colors were given, so player 2 falls back to white.
    EXPECT_EQ(first.standings[1].color, Color::White);
    EXPECT_TRUE(first.HasWinner());

    // The repeated call must not skip a group: the next one is still group 2, rounds 8 to 14, with
    // its wins back at 0 and the totals kept.
    session.CompleteSummary();
    session.CompleteSummary();
    while (!session.SummaryDue()) session.RecordRound(std::nullopt);
    const VersusScoreSummary2D second = session.CreateSummary();
    EXPECT_EQ(RowsOf(second), (Rows{{0, 1, 0, 1}, {1, 1, 0, 3}, {2, 1, 0, 3}, {3, 1, 0, 0}}));
    EXPECT_EQ(std::tuple(second.groupNumber, second.firstRound, second.lastRound), std::tuple(2, 8, 14));
    EXPECT_FALSE(second.HasWinner());
}

TEST(VersusScoreSession, RefusesMisuse) {
    EXPECT_THROW(VersusScoreSession2D(1), std::invalid_argument);
    EXPECT_THROW(VersusScoreSession2D(5), std::invalid_argument);
    EXPECT_THROW(VersusScoreSession2D(2, 0), std::invalid_argument);

    VersusScoreSession2D session(2, 1);
    EXPECT_THROW(session.CreateSummary(), std::logic_error);
    session.RecordRound(0);
    EXPECT_THROW(session.RecordRound(2), std::invalid_argument);
    // With one round to a group the summary is already due, so the round is refused and the total
    // stays 1.
    EXPECT_THROW(session.RecordRound(0), std::logic_error);
    EXPECT_EQ(session.TotalWins(0), 1);
}

TEST(VersusSpawnPoints, EveryCornerGetsAPointOfItsOwn) {
    const auto match = [](const std::array<Vec2, 4>& points) {
        std::array<int, 4> result;
        for (int corner = 0; corner < 4; ++corner)
            result[corner] = VersusSpawnPoints::SpawnIndexForSpatialCorner(points, corner);
        return result;
    };
    EXPECT_EQ(match({{{33, 2}, {25, -1}, {35, 0}, {27, 3}}}), (std::array{1, 2, 3, 0}));
    // Four equal points still get four different indices.
    EXPECT_EQ(match({}), (std::array{0, 1, 2, 3}));
}

} // namespace
} // namespace Wexmoral::TwoD
