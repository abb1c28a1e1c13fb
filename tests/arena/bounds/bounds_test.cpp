/*
 * Checks how boxes and fighters are kept inside the arena: the plain correction arithmetic first,
 * then a running scene without walls, where only the bounds component can bring a gun back. The
 * scene's bounds and shrink sit on one object, so a width asked of the shrink is read back from
 * the bounds once the animation ends.
 */
#include "arena/bounds/arena_bounds.h"
#include "arena/bounds/arena_shrink.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/fighter_startup.h"
#include "combat/fighter/fighter_template.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/tuning.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {
namespace {

TEST(ArenaBoundsCorrection, PushesInTheLeastAndCentresWhatCannotFit) {
    const Rect allowed = Rect::FromCorners({-4, -2}, {4, 2});
    struct Case {
        Rect box;
        Vec2 correction;
    };
    // Each axis is solved alone. The last box spans -3 to 7, ten units against the eight allowed,
    // so its centre moves from 2 to 0, while its top at 2.5 only has to drop 0.5.
    for (const auto& [box, correction] : {
             Case{Rect::FromCorners({-1, -1}, {1, 1}), {0, 0}},
             Case{Rect::FromCorners({3.5f, 0}, {4.5f, 1}), {-0.5f, 0}},
             Case{Rect::FromCorners({-4.25f, -2.5f}, {-3, -1}), {0.25f, 0.5f}},
             Case{Rect::FromCorners({-3, 1.75f}, {7, 2.5f}), {-2, -0.5f}}, // wider than the arena
         }) {
        SCOPED_TRACE(testing::Message() << "box at " << box.x << ", " << box.y);
        EXPECT_VEC_NEAR(CalculateBoundsCorrection(box, allowed), correction, 1e-5);
    }
}

/// The arena's rectangle and its shrink, with no walls: fighters are then only eased back in.
class ArenaWithoutWalls : public EngineTest {
protected:
    ArenaWithoutWalls() {
        ResetFighterStatics();
        SceneObject& arena = SceneObject::Create("Arena");
        bounds = arena.Add<ArenaBounds2D>();
        shrink = arena.Add<ArenaShrink2D>();
    }

    static GunPlayer2D& Fighter(Vec2 position) {
        GunPlayer2D& gun = *Instantiate(BuildFighter, position).Get<GunPlayer2D>();
        gun.Initialize(0, Color::White, CombatTeam2D::VersusTeamId(0));
        // The tuning is copied before gravity is removed, so the object that the gun was given
        // stays unchanged.
        const auto weightless = std::make_shared<TwoDTuning>(*gun.tuning);
        weightless->gravityScale = 0;
        gun.tuning = weightless;
        gun.Body().gravityScale = 0;
        return gun;
    }

    Ref<ArenaBounds2D> bounds;
    Ref<ArenaShrink2D> shrink;
};

TEST_F(ArenaWithoutWalls, AGunThatGotOutIsEasedBackAStepAtATimeAndStopsGoingOut) {
    GunPlayer2D& gun = Fighter({0, 0});
    RunFrames();
    const float outside = gun.TryGetActiveSolidColliderBounds()->Right() - gun.Body().Position().x;
    // Puts the collider's right edge, not the body's centre, half a unit beyond the resting line
    // at 8.5 less the skin; 8.5 is half the arena's width of 17.
    const Vec2 start{8.5f - bounds->colliderSkin - outside + 0.5f, 0};
    gun.Body().SetPosition(start);
    gun.Body().velocity = {3, 0};

    ASSERT_TRUE(RunUntil([&] { return gun.Body().Position() != start; }, 1));
    EXPECT_NEAR(start.x - gun.Body().Position().x, bounds->maxCorrectionPerPhysicsStep, 1e-3);
    EXPECT_LE(gun.Body().velocity.x, 0);

    ASSERT_TRUE(RunUntil([&] { return gun.TryGetActiveSolidColliderBounds()->Right() <= 8.5f; }, 1));
    EXPECT_NEAR(gun.TryGetActiveSolidColliderBounds()->Right(), 8.5f - bounds->colliderSkin, 0.01f);
}

TEST_F(ArenaWithoutWalls, TheBoundsRevisionRisesOnlyWhenTheTargetMayHaveChanged) {
    const int start = shrink->BoundsRevision();
    shrink->ResetInstant();
    EXPECT_EQ(shrink->BoundsRevision(), start);

    // Asking for the width it already has still counts as a rise, although nothing animates.
    shrink->RequestWidthScale(1, 0, 0);
    EXPECT_FALSE(shrink->IsAnimating());
    EXPECT_EQ(shrink->BoundsRevision(), start + 1);

    // 0.3 is raised to the minimum of 0.6, so the target is 10.2 wide and keeps its height. This
    // is the second rise, and the reset below is the third.
    shrink->RequestWidthScale(0.3f, 0, 0);
    EXPECT_EQ(shrink->TargetWidthScale(), ArenaShrink2D::MinimumWidthScale);
    EXPECT_NEAR(shrink->TargetBounds().width, 17 * 0.6f, 1e-4);
    EXPECT_EQ(shrink->TargetBounds().height, 9.6f);
    ASSERT_TRUE(RunUntil([&] { return !shrink->IsAnimating(); }, 5));
    EXPECT_NEAR(bounds->Size().x, 17 * 0.6f, 1e-4);

    shrink->ResetInstant();
    EXPECT_EQ(shrink->BoundsRevision(), start + 3);
    EXPECT_EQ(bounds->Size(), (Vec2{17, 9.6f}));
}

} // namespace
} // namespace Wexmoral::TwoD
