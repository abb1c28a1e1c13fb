/*
 * Opens the four chapters level by level, then ten-odd roguelike stages per seed up to MaxStage,
 * on desktop and phone layouts, and checks where the fighters stand before play begins. Both tests
 * pass the active guns to ExpectClear, which gathers solid colliders with SolidsOf and compares
 * them in pairs through Overlap. SCOPED_TRACE adds the level or seed and the fighter to a failure,
 * since one test body covers many layouts. The last test looks at one opening's body rotation
 * instead.
 */
#include <fmt/core.h>

#include "arena/bounds/arena_shrink.h"
#include "arena/maps/arena_map_manager.h"
#include "core/progress/roguelike_run_config.h"
#include "director_test.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {
namespace {

/// Fighters wait with their bodies out of the simulation, so this goes by shapes alone.
std::vector<Collider*> SolidsOf(const SceneObject& object) {
    std::vector<Collider*> solids = object.GetAllInChildren<Collider>();
    std::erase_if(solids, [](const Collider* collider) { return !collider->Enabled() || collider->isTrigger; });
    return solids;
}

bool Overlap(const SceneObject& gun, const Collider& solid) {
    return std::ranges::any_of(SolidsOf(gun), [&](const Collider* part) { return part->Overlaps(solid); });
}

void ExpectClear(const GunPlayer2D& gun) {
    const SceneObject& object = gun.Object();
    SCOPED_TRACE(fmt::format("{} at {}, {}", object.Name(), object.Position().x, object.Position().y));
    // Without a solid of its own a fighter would pass the overlap checks below unseen, so an empty
    // list is a failure.
    EXPECT_FALSE(SolidsOf(object).empty());

    const ArenaShrink2D& arena = *World::FindFirst<ArenaShrink2D>();
    EXPECT_TRUE(arena.CurrentBounds().Contains(object.Position()));
    // The arena's own object holds walls, and the current map root holds the pieces. The other
    // active guns join them, but not the gun itself, which would overlap its own parts.
    std::vector<const SceneObject*> obstacles{&arena.Object(), World::FindFirst<ArenaMapManager2D>()->CurrentMapRoot()};
    for (const GunPlayer2D* other : GunPlayer2D::ActiveInstances()) {
        if (other != &gun) obstacles.push_back(&other->Object());
    }
    for (const SceneObject* obstacle : obstacles) {
        for (const Collider* solid : SolidsOf(*obstacle))
            EXPECT_FALSE(Overlap(object, *solid)) << solid->Object().Name() << " of " << obstacle->Name();
    }
}

/// The parameter is whether it is on a phone.
class EveryOpeningTest : public DirectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryOpeningTest, NoFighterStartsInAWallAMapPieceOrAnotherFighter) {
    if (GetParam()) UsePhone();
    for (int chapter = 1; chapter <= 4; ++chapter) {
        // The number of levels is known once a level is open, so last starts at 1 to let the first
        // pass run and is then replaced by MaxLevel.
        for (int level = 1, last = 1; level <= last; ++level) {
            SCOPED_TRACE(fmt::format("level {}-{}", chapter, level));
            Open(chapter, level);
            ASSERT_EQ(Director().CurrentLevel(), level);
            last = Director().MaxLevel();
            ASSERT_FALSE(Enemies().empty());
            for (const GunPlayer2D* gun : GunPlayer2D::ActiveInstances()) ExpectClear(*gun);
        }
    }
}

TEST_P(EveryOpeningTest, NoFighterStartsInAWallAMapPieceOrAnotherFighterInARoguelikeStage) {
    namespace Run = Core::RoguelikeRunConfig;
    if (GetParam()) UsePhone();
    Select(1, 1);
    Core::GameConfig::SetMode(Core::GameMode::Roguelike);
    // A few seeds, which stand different kinds and sizes on each of the points.
    for (int seed = 1; seed <= 6; ++seed) {
        Run::StartNewRun(seed);
        for (int stage = 1; stage <= Run::MaxStage; ++stage) {
            SCOPED_TRACE(fmt::format("seed {}, stage {}", seed, stage));
            Run::SetCurrentStage(stage);
            // The stage has to be set before the arena is entered, as the director's level is
            // expected to equal it.
            EnterArena();
            ASSERT_EQ(Director().CurrentLevel(), stage);
            ASSERT_FALSE(Enemies().empty());
            for (const GunPlayer2D* gun : GunPlayer2D::ActiveInstances()) ExpectClear(*gun);
        }
    }
    // The run lives in a namespace rather than in the fixture, so it is cleared here by hand.
    Run::ResetRuntimeState();
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryOpeningTest, ::testing::Bool(),
                         [](const auto& layout) { return layout.param ? "Phone" : "Desktop"; });

TEST_F(DirectorTest, OnAPhoneTheTournamentGateLeavesTheLargeDaggerUpright) {
    UsePhone();
    Open(4, 10);
    RunFrames(5);
    EXPECT_NEAR(DeltaAngle(-90, Enemies().front()->Body().Rotation()), 0, 0.01f);
}

} // namespace
} // namespace Wexmoral::TwoD
