/*
 * Pins down how a gun's body moves and what it weighs: speed limits, recoil, bounces, centre of
 * mass and the colliders made from outlines. Guns are fired through FireForAI, which needs no key
 * events, and the velocity is read right after the shot. The expected values are mostly written as
 * the sums that produce them, so a change in tuning shows which term has moved. Collider tests go
 * from paths through the shape helper or a batch on the gun to the resulting mass and bounds.
 */
#include "combat/combat_test.h"
#include "combat/fighter/game_feel.h"
#include "combat/fighter/gun_feel_preset.h"
#include "combat/fighter/sprite_collider_shape.h"
#include "core/build_switches.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

using GunBodyTest = CombatTest;

// The body's spin is in degrees per second, so it is turned into radians before it is multiplied
// by the inertia.
float AngularMomentum(const RigidBody& body) {
    return body.angularVelocity * DegToRad * body.Inertia();
}

// Lists the corners from the lower left, along the bottom edge first. The order counts, because
// paths are compared point by point below.
Path Box(Vec2 min, Vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

TEST_F(GunBodyTest, SpeedAboveTheLimitDecaysAndFarAboveItIsCut) {
    GunPlayer2D& gun = AddFloatingGun();
    // Below the limit nothing changes. Slightly above it a step takes off a little, 9.5 to 9.448,
    // while 20 drops to 11.822 in one step.
    for (const auto& [speed, expected] : {std::pair{8.9f, 8.9f}, {9.5f, 9.448f}, {20.0f, 11.822f}}) {
        gun.Body().velocity = {speed, 0};
        gun.Body().angularVelocity = -2000;
        const double step = Time::StepTime();
        // A frame can pass without a physics step, so frames run until the step clock has moved.
        ASSERT_TRUE(RunUntil([&] { return Time::StepTime() > step; }));
        EXPECT_VEC_NEAR(gun.VelocityBeforePhysics(), (Vec2{expected, 0}), 1e-3);
        EXPECT_NEAR(gun.Body().angularVelocity, -560, 12);
    }
}

TEST_F(GunBodyTest, RecoilGivesExactlyItsTorqueWhereverTheMuzzleIs) {
    GunPlayer2D& gun = AddGun();
    RigidBody& body = gun.Body();
    // Asked before firing, as the shot uses up this direction and the next one may differ.
    const int turn = gun.Weapon().NextRecoilTurnDirectionForAI();
    // Starts the gun spinning against the coming turn. The result must still be exactly 1.02, so
    // none of the old spin may remain in it.
    body.angularVelocity = -300 * turn;
    ASSERT_TRUE(gun.FireForAI(0));
    EXPECT_VEC_NEAR(body.velocity, (Vec2{-4.5f / 0.74f, 0.32f / 0.74f}), 1e-4);
    EXPECT_NEAR(AngularMomentum(body), 1.02f * turn, 1e-4);
}

TEST_F(GunBodyTest, EvenAgainstItsFlightAChargedPullLeavesTheLeastSpeed) {
    GunPlayer2D& gun = AddGun();
    gun.Weapon().ActivateTraction();
    gun.Body().velocity = {-16, 2};
    ASSERT_TRUE(gun.FireForAI(1));
    // The sideways speed comes to 3.6 × 1.45 × 1.3 = 6.786, with nothing left of the -16. Of the
    // upward speed 70% stays, 1.4, and the shot adds 0.108.
    EXPECT_VEC_NEAR(gun.Body().velocity, (Vec2{3.6f * 1.45f * 1.3f, 2 * 0.7f + 0.08f / 0.74f}), 1e-4);
}

TEST_F(GunBodyTest, TheAssistedModelNeedsTheDebugSwitchAndSteersTheGun) {
    GameFeel2D::SetMode(GameFeelMode2D::AssistedRelease);
    EXPECT_TRUE(GameFeel2D::UsePureRecoil());
    Core::buildSwitches.debug = true;
    // The switch guards the choice of the model and not its use: once chosen, it still steers the
    // shot below with the switch off again.
    GameFeel2D::SetMode(GameFeelMode2D::AssistedRelease);
    Core::buildSwitches.debug = false;

    GunPlayer2D& gun = AddGun();
    gun.Body().velocity = {5, 4};
    // In numbers: -5.481 + 0.72 × (-5.719 + 5.481) = -5.652 across, and 1.632 × 0.28 = 0.457
    // upwards.
    ASSERT_TRUE(gun.FireForAI(0));
    // Steered to (0.6, 1.2), pushed to (−5.481, 1.632), then 72% of the way to (−5.719, 0).
    EXPECT_VEC_NEAR(gun.Body().velocity, (Vec2{-5.652f, 0.457f}), 1e-3);
}

TEST_F(GunBodyTest, BouncesByItsMaterialOrWithTheBlendLikeAMirror) {
    for (const auto& [blend, rebound] : {std::pair{0.0f, 0.32f * 5}, {1.0f, 5.0f}}) {
        // The second gun starts two units higher, clear of the first one, which is still in the
        // arena.
        GunPlayer2D& gun = AddFloatingGun({7.5f, blend * 2});
        TwoDTuning& tuning = Retune(gun);
        tuning.collisionBounceVelocityBlend = blend;
        // Without drag and rotation only the wall changes the speed. In 0.3 seconds the gun could
        // cover 1.5 units, more than the 0.78 from its centre to the wall, so it is sure to hit.
        tuning.bodyDrag = 0;
        gun.Body().freezeRotation = true;
        gun.Body().velocity = {5, 0};
        RunSeconds(0.3);
        EXPECT_NEAR(gun.Body().velocity.x, -rebound, 0.05) << blend;
    }
}

TEST_F(GunBodyTest, MassFollowsFacingSizeAndPreset) {
    GunPlayer2D& gun = AddGun();
    RigidBody& body = gun.Body();
    const Vec2 center = body.CenterOfMass();
    const float inertia = body.Inertia();
    EXPECT_LT(center.x, -0.03f) << "the grip is at the rear";

    gun.SetVisualMirrored(true);
    gun.Object().SetLocalScale(2 * GunPlayer2D::BodyScaleMultiplier);
    // The preset is global, so it is put back as soon as the gun has applied it. The gun keeps the
    // heavy values.
    GunFeelPresetRuntime2D::Set(GunFeelPreset2D::HeavyImpact);
    gun.ApplyDebugGunFeelPreset();
    GunFeelPresetRuntime2D::Set(GunFeelPreset2D::Balanced);
    // Mirroring flips the sign of x and the doubled scale doubles both coordinates. Inertia grows
    // with the square of the size, hence the 4, and the preset brings the 1.42.
    EXPECT_VEC_NEAR(body.CenterOfMass(), (Vec2{-2 * center.x, 2 * center.y}), 1e-5);
    EXPECT_NEAR(body.Inertia(), inertia * 4 * 1.42f, 1e-5);

    const Path& outline = gun.GetStructuralCollider("body")->Paths().at(0);
    ASSERT_EQ(outline.size(), 14u);
    EXPECT_VEC_NEAR(outline.back(), (Vec2{0.36328125f, 0.06640625f}), 1e-6);
}

TEST_F(GunBodyTest, ABatchOfCustomPartsIsWeighedAsAWholeAndTheStandardShapeComesBack) {
    GunPlayer2D& gun = AddGun();
    const Vec2 standardCenter = gun.Body().CenterOfMass();

    // Between Begin and End the parts are only collected. The body is weighed at the end, over the
    // whole batch.
    gun.BeginStructuralColliderUpdate();
    gun.ClearStructuralColliderProfile();
    gun.ConfigureCustomColliderPart("Rear", Box({0, 0}, {1, 1}));
    gun.ConfigureCustomColliderPart("Front", Box({1, 0}, {2, 1}));
    // Two points enclose no area: the part is created but stays disabled. A blank name creates no
    // part at all.
    EXPECT_FALSE(gun.ConfigureCustomColliderPart("Sliver", Path{{0, 0}, {1, 1}})->Enabled());
    EXPECT_EQ(gun.ConfigureCustomColliderPart(" ", Box({0, 0}, {1, 1})), nullptr);
    gun.EndStructuralColliderUpdate();

    // The two boxes form one of 2 by 1 with its centre at (1, 0.5). The body's scale of 1.25 makes
    // that 2.5 by 1.25 around (1.25, 0.625).
    EXPECT_VEC_NEAR(gun.Body().CenterOfMass(), (Vec2{1.25f, 0.625f}), 1e-4);
    EXPECT_NEAR(gun.Body().Inertia(), 0.74f * (Square(2.5f) + Square(1.25f)) / 12, 1e-4);
    EXPECT_VEC_NEAR(gun.TryGetActiveSolidColliderBounds()->Size(), (Vec2{2.5f, 1.25f}), 1e-4);
    // Found although the part was named "Front": case does not matter in the lookup.
    EXPECT_FLOAT_EQ(gun.GetStructuralCollider("front")->material.bounciness, 0.32f);

    gun.ConfigureDefaultPlayerColliderProfile();
    EXPECT_VEC_NEAR(gun.Body().CenterOfMass(), standardCenter, 1e-6);
    EXPECT_FALSE(gun.GetStructuralCollider("Front")->Enabled());
}

TEST_F(GunBodyTest, AnOutlineFillsItsBoxUnlessEitherIsFlatAndSliversAreDropped) {
    auto& collider = SceneObject::Create("Part").Add<PolygonCollider>();
    Sprite sprite;
    sprite.physicsShapes = {Box({0, 0}, {2, 1}), Path{{5, 5}, {9, 9}}};
    ASSERT_TRUE(SpriteColliderShape2D::Apply(collider, &sprite, true, {1, 0.5f}, {3, 0}));
    ASSERT_EQ(collider.Paths().size(), 1u);
    // The flag turns the outline by half a circle, offset included. Corner (0, 0) is centred and
    // scaled to (-0.5, -0.25), moved to (2.5, -0.25), and with both signs flipped becomes (-2.5,
    // 0.25).
    EXPECT_EQ(collider.Paths()[0], (Path{{-2.5f, 0.25f}, {-3.5f, 0.25f}, {-3.5f, -0.25f}, {-2.5f, -0.25f}}));

    // A target box without width cannot be filled, so the outline keeps its own size and place,
    // and the offset is not applied either.
    ASSERT_TRUE(SpriteColliderShape2D::Apply(collider, &sprite, false, {0, 0.5f}, {3, 0}));
    EXPECT_EQ(collider.Paths()[0], Box({0, 0}, {2, 1}));

    // Only the two-point sliver remains. Apply must then also clear the paths of the previous
    // call, or the collider would keep an outdated shape.
    sprite.physicsShapes.erase(sprite.physicsShapes.begin());
    EXPECT_FALSE(SpriteColliderShape2D::Apply(collider, &sprite, false, {1, 1}, {}));
    EXPECT_TRUE(collider.Paths().empty());
    EXPECT_FALSE(collider.Enabled());
}

TEST_F(GunBodyTest, ASpriteWithoutAnOutlineGetsNoCollider) {
    GunPlayer2D& gun = AddGun();
    gun.gripRenderer->sprite = Sprite::Load("art/fighter/GunPiece_0");
    gun.RefreshGripColliderFromSprite({0.2f, 0.2f}, {});
    // The missing outline is reported once and the grip's collider is switched off, not replaced
    // by a box of the given size.
    EXPECT_EQ(TakeLogged("'Grip' requires a Sprite physics shape"), 1);
    EXPECT_FALSE(gun.GetStructuralCollider("Grip")->Enabled());
}

} // namespace
} // namespace Wexmoral::TwoD
