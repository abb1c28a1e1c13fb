/*
 * Runs a tournament of four fighters around the gate: one in each corner, two semifinals kept
 * apart, then a final once the gate opens. The gate takes in its fighters in the frames after they
 * are placed, so the tests set up teams, positions and listeners first and then run two frames.
 */
#include "arena/mechanics/map_tournament_gate.h"
#include "arena/mechanics/tournament_contender.h"
#include "mechanics_test.h"

namespace Wexmoral::TwoD {
namespace {

// Stands in for a fighter's own aiming: it keeps the last opponent that it was given.
struct Brain : Component, TournamentTargeting {
    void SetTournamentTarget(GunPlayer2D* opponent, bool) override { target = opponent; }

    Ref<GunPlayer2D> target;
};

class Gate : public MechanicsTest {
protected:
    static bool CanHarm(const GunPlayer2D& a, const GunPlayer2D& b) {
        return CombatTeam2D::CanHarm(a.TeamId(), b.TeamId());
    }
    // Distance along a ray from x -3 to the gate, or nothing if the way is clear; 2.75 puts the
    // gate's face at x -0.25.
    static std::optional<float> Laser() {
        return MapTournamentGate2D::TryClipLaserPath({-3, 1}, Vec2::Right, 20, 0.03f);
    }

    MapTournamentGate2D& gate = Place<MapTournamentGate2D>(R"({"type": "tournamentGate"})");
    GunPlayer2D &lowerLeft = Fighter({-5, -2}), &lowerRight = Fighter({5, -2});
    GunPlayer2D &upperLeft = Fighter({-5, 2}), &upperRight = Fighter({5, 2});
};

TEST_F(Gate, RunsTwoSemifinalsAndOpensForTheFinal) {
    const Brain& brain = upperLeft.Object().Add<Brain>();
    RunFrames(2);
    EXPECT_TRUE(CanHarm(lowerLeft, upperLeft));
    EXPECT_FALSE(CanHarm(lowerLeft, lowerRight));
    EXPECT_EQ(brain.target, &lowerLeft);
    EXPECT_TRUE(lowerRight.VisualMirrored());
    EXPECT_NEAR(Laser().value(), 2.75f, 0.01f);

    Kill(lowerLeft);
    EXPECT_FALSE(gate.HasUnlocked());
    // One semifinal alone opens nothing: its winner has no target until the other one ends.
    EXPECT_FALSE(brain.target);
    Kill(upperRight);
    EXPECT_TRUE(CanHarm(upperLeft, lowerRight));
    EXPECT_EQ(brain.target, &lowerRight);
    ASSERT_TRUE(RunUntil([&] { return gate.IsOpen(); }, 3));
    EXPECT_FALSE(Laser());
    // The panel has risen 4.8 from its closed height of 2.35.
    EXPECT_FLOAT_EQ(gate.upperCollider->Object().Position().y, 7.15f);
    EXPECT_FALSE(gate.panelRenderers.front().renderer->Enabled()) << "out beyond the frame";

    gate.SetMapActive(false);
    EXPECT_FALSE(CombatDuelFilter2D::IsActive());
    EXPECT_FLOAT_EQ(gate.upperCollider->Object().Position().y, 2.35f);
    EXPECT_TRUE(gate.panelRenderers.front().renderer->Enabled());
}

TEST_F(Gate, TurnedForPhonesItPairsAcrossAndSplitsTheEnemyTeam) {
    gate.Object().SetLocalRotation(90);
    CombatTeam2D::GetOrAdd(lowerLeft.Object()).Assign(CombatTeam2D::CampaignPlayerTeamId);
    for (GunPlayer2D* enemy : {&lowerRight, &upperLeft, &upperRight})
        CombatTeam2D::GetOrAdd(enemy->Object()).Assign(CombatTeam2D::CampaignEnemyTeamId);
    RunFrames(2);
    // The three enemies came in on one team; the gate splits them into 100 to 102 so that they can
    // fight each other, and the player keeps 1.
    EXPECT_EQ((std::array{lowerLeft.TeamId(), lowerRight.TeamId(), upperLeft.TeamId(), upperRight.TeamId()}),
              (std::array{1, 100, 101, 102}));
    EXPECT_TRUE(CanHarm(upperLeft, upperRight));
    EXPECT_FALSE(CanHarm(upperLeft, lowerLeft));
    EXPECT_FALSE(upperLeft.VisualMirrored());
    EXPECT_TRUE(upperRight.VisualMirrored());
}

TEST_F(Gate, WaitsWhileTheSidesAreUneven) {
    // Three on the left and one on the right cannot be paired.
    upperRight.Body().SetPosition({-2, 0});
    RunFrames(2);
    EXPECT_FALSE(gate.RosterBound());
    upperRight.Body().SetPosition({2, 0});
    RunFrames(2);
    EXPECT_TRUE(gate.RosterBound());
}

} // namespace
} // namespace Wexmoral::TwoD
