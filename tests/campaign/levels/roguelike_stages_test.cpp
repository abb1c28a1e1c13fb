/*
 * Checks the stages generated for a run from a seed, first as data and then inside built arenas.
 * The data tests repeat many seeds to show that the same seed gives the same stage, that each
 * stage keeps to its plan of maps and enemies, and that the seed still brings variety. The arena
 * test gathers which enemy counts each map can receive, builds each variant of those maps, and
 * looks for room at the player's spawn and at each enemy position. It runs once for the desktop
 * and once for the phone layout.
 */
#include <set>

#include <fmt/core.h>

#include "arena/bounds/arena_bounds.h"
#include "arena/maps/arena_map_manager.h"
#include "arena/mechanics/map_mechanic_variant_controller.h"
#include "arena/mobile/mobile_arena_layout.h"
#include "campaign/levels/roguelike_level_generator.h"
#include "combat/projectiles/bullet.h"
#include "engine/physics/convex_shape.h"
#include "engine/physics/physics.h"
#include "support/arena_stage_test.h"

namespace Wexmoral::TwoD {
namespace {

namespace Stages = RoguelikeLevelGenerator2D;
using enum CampaignEnemyType2D;
using enum CampaignEnemySize2D;

constexpr int SeedsTried = 300;
// The radius of free space that a spawn point needs around it, in world units.
constexpr float SpawnClearance = 0.8f;

void ExpectSameStage(const CampaignLevel2D& a, const CampaignLevel2D& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.mapIndex, b.mapIndex);
    EXPECT_EQ(a.enemies, b.enemies);
    EXPECT_EQ(a.englishIntroHint, b.englishIntroHint);
}

// Sorting makes line-ups comparable whatever order the seed puts them in. Repeated types are kept,
// so they can still be counted.
std::vector<CampaignEnemyType2D> TypesOf(const CampaignLevel2D& level) {
    std::vector<CampaignEnemyType2D> types;
    for (const CampaignEnemySpawn2D& enemy : level.enemies) types.push_back(enemy.type);
    std::ranges::sort(types);
    return types;
}

TEST(RoguelikeStages, StagesAreClampedAndSeedsZeroAndOneAgree) {
    for (const int seed : {1, 5, -77, 123456789}) {
        ExpectSameStage(Stages::GetLevel(0, seed), Stages::GetLevel(1, seed));
        ExpectSameStage(Stages::GetLevel(14, seed), Stages::GetLevel(10, seed));
        // The same arguments twice: a generator that kept random state between calls would differ
        // here.
        ExpectSameStage(Stages::GetLevel(6, seed), Stages::GetLevel(6, seed));
    }
    for (int stage = 1; stage <= Stages::MaxStage; ++stage) {
        ExpectSameStage(Stages::GetLevel(stage, 0), Stages::GetLevel(stage, 1));
    }
    const CampaignLevel2D last = Stages::GetLevel(10, 3);
    EXPECT_NEAR(last.difficulty, 1.218f, 1e-5f);
    EXPECT_EQ(last.englishIntroTitle, "RUN 10");
    EXPECT_EQ(last.englishIntroHint, "Final arsenal: four large specialists test the completed build.");
    EXPECT_EQ(Stages::GetLevel(2, 3).introHint, "在两条火线重叠前尽快减员。");
    // Zero is not clamped to stage 1 here as it is in GetLevel; it gives the hint of the final
    // stage.
    EXPECT_EQ(Stages::StageHint(0, true), last.englishIntroHint);
    EXPECT_GT(Stages::TotalEnemyHealth(last), Stages::TotalEnemyHealth(Stages::GetLevel(1, 3)));
}

TEST(RoguelikeStages, EveryRunFollowsThePlanOfItsStages) {
    const CampaignEnemySpawn2D firstEnemy{.type = TinyPistol, .size = Small, .position{5.45f, -0.18f}, .rotation = 180};
    std::set<std::vector<CampaignEnemyType2D>> stageFourPairs;
    std::set<int> stageTenOrders;
    for (int seed = 1; seed <= SeedsTried; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // The previous map starts at -1, which is no map's index, so the first stage passes the
        // check against playing one map twice in a row.
        for (int stage = 1, previousMap = -1; stage <= Stages::MaxStage; ++stage) {
            const CampaignLevel2D level = Stages::GetLevel(stage, seed);
            // Exactly one match means that the map is among the stage's candidates and is listed
            // there only once.
            EXPECT_EQ(std::ranges::count(Stages::MapCandidates(stage), level.mapIndex), 1);
            EXPECT_NE(level.mapIndex, previousMap) << "stage " << stage;
            previousMap = level.mapIndex;
            EXPECT_FALSE(level.allowPowerupPickups);
            EXPECT_FALSE(level.IsBossLevel());

            // The number of enemies selects the set of positions, and enemy i takes position i of
            // that set.
            const std::span<const Vec2> positions = Stages::PositionsForCount(level.enemies.size());
            for (std::size_t i = 0; i < level.enemies.size(); ++i) {
                const CampaignEnemySpawn2D& enemy = level.enemies[i];
                EXPECT_TRUE(CampaignEnemyVariants2D::IsValid(enemy.type, enemy.size));
                EXPECT_EQ(enemy.position, positions[i]);
                EXPECT_EQ(enemy.rotation, 180);
            }
        }
        const CampaignLevel2D first = Stages::GetLevel(1, seed);
        EXPECT_EQ(first.mapIndex, 7);
        EXPECT_EQ(first.enemies, std::vector{firstEnemy});

        const auto pair = TypesOf(Stages::GetLevel(4, seed));
        EXPECT_NE(pair[0], pair[1]) << "stage 4 pairs two different specialists";
        stageFourPairs.insert(pair);

        const CampaignLevel2D last = Stages::GetLevel(10, seed);
        // TypesOf sorts by enum value, so the expected list has to be written in that order as
        // well.
        EXPECT_EQ(TypesOf(last), (std::vector{Shotgun, Laser, Repulsor, HeavyCore}));
        for (const CampaignEnemySpawn2D& enemy : last.enemies) EXPECT_EQ(enemy.size, Large);
        // Packs the types of the first two enemies into one number, which stays unique while type
        // values are below 100. Four different types allow 4 x 3 = 12 ordered pairs, and more than
        // six of them must turn up over all seeds.
        stageTenOrders.insert(static_cast<int>(last.enemies[0].type) * 100 + static_cast<int>(last.enemies[1].type));

        const auto nine = TypesOf(Stages::GetLevel(9, seed));
        EXPECT_EQ(std::ranges::count(nine, HeavyCore), 1) << "the heavy core anchor is joined by others";
    }
    // The pairs are sorted, so AB and BA count as one; three specialists taken two at a time give
    // exactly three.
    EXPECT_EQ(stageFourPairs.size(), 3u);
    EXPECT_GT(stageTenOrders.size(), 6u) << "the final line-up is shuffled by the seed";
}

/// The maps that the run visits, in the arena scene.
using RoguelikeStageMaps = ArenaStageTest;

/// Nothing solid, and no trigger or barrier either, even one that is out of phase now.
void ExpectClear(const SceneObject& map, Vec2 point) {
    SCOPED_TRACE(fmt::format("at ({}, {})", point.x, point.y));
    EXPECT_TRUE(Physics::OverlapCircle(point, SpawnClearance, {.triggers = false}).empty());
    // Asks each box for its own shape instead of querying the physics world, so triggers, which
    // the query above leaves out, count as obstacles too.
    for (const Collider* collider : map.GetAllInChildren<BoxCollider>()) {
        EXPECT_FALSE(collider->Overlaps(ConvexShape::Circle(point, SpawnClearance))) << collider->Object().Name();
    }
}

TEST_P(RoguelikeStageMaps, EverySpawnOfEveryStageIsClearInEveryVariant) {
    // Which enemy layouts each map is asked to hold, over many runs.
    std::map<int, std::set<std::size_t>> enemyCounts;
    // Gathered before any map is built, so that each map is tested only with the enemy counts that
    // runs really bring to it.
    for (int seed = 1; seed <= SeedsTried; ++seed) {
        for (int stage = 1; stage <= Stages::MaxStage; ++stage) {
            const CampaignLevel2D level = Stages::GetLevel(stage, seed);
            enemyCounts[level.mapIndex].insert(level.enemies.size());
        }
    }
    ASSERT_EQ(enemyCounts.size(), 5u);

    for (const auto& [map, counts] : enemyCounts) {
        // The number of variants is known only once a map stands. The loop starts with a limit of
        // 1, builds variant 0 and then raises the limit: a controller with 3 variants leads to
        // builds 0, 1 and 2, while a map without one ends after the first.
        for (int variant = 0, variants = 1; variant < variants; ++variant) {
            manager->SetCampaignLevelLayout(std::nullopt, CampaignLevel2D::MapsOwnVariant);
            manager->SetCampaignBackgroundContext(0, 1);
            manager->SetCampaignPresentationLevel(0);
            ASSERT_TRUE(manager->DebugBuildMapByIndex(map, variant, spawns, 5));
            RunFrames(2);
            if (auto* controller = manager->CurrentMapRoot()->GetInChildren<MapMechanicVariantController2D>())
                variants = controller->VariantCount();
            SCOPED_TRACE(fmt::format("{}, variant {}", manager->CurrentMapName(), variant));

            ExpectClear(*manager->CurrentMapRoot(), spawns[0]->Position());
            for (const std::size_t count : counts) {
                for (const Vec2 authored : Stages::PositionsForCount(count)) {
                    // The authored position is first converted for the layout in use, so the spot
                    // tested is where the enemy would stand on that screen and not the one in the
                    // table.
                    ExpectClear(*manager->CurrentMapRoot(), MobileArenaLayout2D::EncounterPosition(authored));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RoguelikeStageMaps, ::testing::Bool(),
                         [](const auto& layout) { return layout.param ? "Phone" : "Desktop"; });

} // namespace
} // namespace Wexmoral::TwoD
