/*
 * Plays a dagger's windup, hop, turn and blade contact, and checks the lines, trail and particles
 * that they show. The fixture adds only the sprite and the presentation; the line and trail are
 * looked up among the object's children. Effects that end by themselves are checked by running
 * time past their end.
 */
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "feel/art/dagger_presentation_2d.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {
namespace {

class DaggerPresentationTest : public EngineTest {
protected:
    DaggerPresentationTest() {
        const Ref<SpriteRenderer> parts[] = {&blade};
        dagger.Configure(nullptr, Color::White, parts);
    }

    TrailRenderer& Trail() { return *object.GetInChildren<TrailRenderer>(); }
    LineRenderer& Line() { return *object.GetInChildren<LineRenderer>(); }

    // Declaration order matters: `blade` and `dagger` are added to `object`, and all three must
    // exist before the constructor's body configures them.
    SceneObject& object = SceneObject::Create("Dagger");
    SpriteRenderer& blade = object.Add<SpriteRenderer>();
    DaggerPresentation2D& dagger = object.Add<DaggerPresentation2D>();
};

TEST_F(DaggerPresentationTest, TheWindupShowsLinesUntilTheHopLeavesAShortTrail) {
    dagger.SetWindup(0.005f);
    EXPECT_FALSE(Line().Enabled());
    dagger.SetWindup(1);
    EXPECT_TRUE(Line().Enabled());
    // Accepts an alpha from 0.37 to 0.58 at the line's end.
    EXPECT_NEAR(Line().gradient.Evaluate(1).a, 0.475f, 0.105f);

    dagger.PlayHop();
    EXPECT_FALSE(Line().Enabled());
    RunSeconds(0.1);
    EXPECT_TRUE(Trail().emitting);
    RunSeconds(0.1);
    EXPECT_FALSE(Trail().emitting);

    dagger.ResetPresentation();
    // After a reset, a hop without a new windup leaves no trail.
    dagger.PlayHop();
    EXPECT_FALSE(Trail().emitting);
}

TEST_F(DaggerPresentationTest, TurningMovesTheTipAndTheLinesToTheOtherSide) {
    dagger.SetVisualScale(2);
    dagger.SetMirrored(true);
    EXPECT_TRUE(blade.flipX);
    EXPECT_VEC_NEAR(Trail().Object().LocalPosition(), (Vec2{-1.156f, -0.022f}), 1e-5f);
    EXPECT_VEC_NEAR(Line().points[0], (Vec2{0.69f, -0.073f}), 1e-5f);
}

TEST_F(DaggerPresentationTest, SparksFlyBackFromTheBladeAndCleanUp) {
    dagger.PlayBladeContact({1, 2}, {});
    // A reference into the particle system, so it must not be used after the run below, which
    // destroys the effect.
    const auto& sparks = World::Find("DaggerBladeContactVFX")->Get<ParticleSystem>()->particles;
    EXPECT_EQ(sparks.size(), 7u);
    for (const Particle& spark : sparks) EXPECT_LT(spark.velocity.x, 0);
    RunSeconds(0.35);
    EXPECT_FALSE(World::Find("DaggerBladeContactVFX"));
}

TEST_F(DaggerPresentationTest, FragmentsAreTheFourBandsOfTheSprite) {
    std::vector<int> widths;
    for (const SpritePtr& fragment : DaggerPresentation2D::CreateFragmentSprites(Sprite::Load("art/enemies/Dagger"))) {
        widths.push_back(fragment->texture->Width());
    }
    // The order counts as well as the widths.
    EXPECT_EQ(widths, (std::vector{26, 147, 13, 198}));
}

} // namespace
} // namespace Wexmoral::TwoD
