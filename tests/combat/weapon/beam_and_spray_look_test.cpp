/*
 * Checks the drawing side of lasers, sprays and the pressure cue without judging whole pictures.
 * Palettes are resolved from a weapon, lines, strips, dots and streaks are drawn by calling their
 * look functions directly, and the results are read back from the renderers. The pressure cue is
 * sampled point by point through functions that need no scene, which is why its test uses no
 * fixture.
 */
#include "combat/weapon/laser/laser_look.h"
#include "combat/weapon/repulsor_pressure_cue.h"
#include "combat/weapon/repulsor_spray_look.h"
#include "combat/weapon/weapon_test.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

void ExpectNearColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(WeaponTest, AVersusLaserWearsItsPlayersColourAndAnyOtherTheRedOrange) {
    const auto primary = Bullet2D::TryResolveVersusIdentityPrimaryColor(&gun.Object(), gun.TeamId(), 1);
    ASSERT_TRUE(primary);
    const LaserColorPalette versus =
        LaserColorPalette::Resolve(weapon.Object(), 1, ProjectileColorSemantic2D::RapidFire);
    // Three layers take the player's colour unchanged; only the core is tinted.
    for (const Color layer : {versus.warning, versus.outer, versus.impact}) ExpectNearColor(layer, *primary);
    // The core leans 12 % toward the green of rapid fire, brought to the player's brightness.
    const Color accent = Color{0.45f, 1.7f, 0.55f}.Brightened(primary->MaxChannel() / 1.7f);
    ExpectNearColor(versus.core, Lerp(*primary, accent.WithAlpha(primary->a), 0.12f));

    GunPlayer2D& enemy = AddFloatingGun({3, 0});
    // The team decides here, not the seat: the enemy has seat 1, which in a versus match would
    // have its own hue.
    enemy.Initialize(1, Color::White, CombatTeam2D::CampaignEnemyTeamId);
    const LaserColorPalette campaign =
        LaserColorPalette::Resolve(enemy.Weapon().Object(), 1, ProjectileColorSemantic2D::RapidFire);
    ExpectNearColor(campaign.warning, {1, 0.12f, 0.015f});
    ExpectNearColor(campaign.outer, {1, 0.2f, 0.025f});
    ExpectNearColor(campaign.core, {1, 0.56f, 0.09f});
    ExpectNearColor(campaign.impact, {1, 0.2f, 0.025f});
}

TEST_F(WeaponTest, ALaserLayerTooShortThinOrFaintIsHiddenAndOnlyLinesKeepOverdrive) {
    SceneObject& root = SceneObject::Create("LaserShot2D");
    // The same layer as a line and as a strip, so that both can be held to the same thresholds.
    LineRenderer& line = LaserLook::CreateLine(root, "LaserOuter", 17, LaserLineStyle::Beam);
    SpriteRenderer& strip = LaserLook::CreateStrip(root, "LaserOuterMobile", 17, LaserLineStyle::Beam);
    SpriteRenderer& dot = LaserLook::CreateDot(root, "LaserChargeOrb", 19);

    struct Case {
        Vec2 end;
        float width, alpha;
        bool shown;
    };
    // The first case is just visible. Each of the others fails in one respect only: width, alpha
    // or length.
    for (const auto [end, width, alpha, shown] : {
             Case{{2, 0}, 0.002f, 0.5f, true},
             Case{{2, 0}, 0.001f, 0.5f, false},
             Case{{2, 0}, 0.2f, 0.001f, false},
             Case{{0.0009f, 0}, 0.2f, 0.5f, false},
         }) {
        SCOPED_TRACE(testing::Message() << "width " << width << ", alpha " << alpha << ", length " << end.x);
        LaserLook::SetLine(line, {}, end, width, Color::White.WithAlpha(alpha));
        LaserLook::SetStrip(strip, {}, end, width, Color::White.WithAlpha(alpha));
        EXPECT_EQ(line.Enabled(), shown);
        EXPECT_EQ(strip.Enabled(), shown);
    }
    LaserLook::SetDot(dot, {}, 0.001f, Color::White);
    EXPECT_FALSE(dot.Enabled());

    // A full-charge identity colour goes to the line as it is; strips and dots keep its hue within 0..1.
    const Color overdriven{2.4f, 0.6f, 0.3f, 0.8f};
    LaserLook::SetLine(line, {}, {2, 0}, 0.002f, overdriven);
    LaserLook::SetStrip(strip, {1, 1}, {1, 3}, 0.002f, overdriven);
    LaserLook::SetDot(dot, {}, 0.3f, overdriven);
    // The line was asked for a width of 0.002 but is drawn at 0.005, so a thin line that is shown
    // at all has a minimum width.
    EXPECT_NEAR(line.width.Evaluate(0.5f), 0.005f, 1e-6f);
    ExpectNearColor(line.gradient.Evaluate(0.5f), overdriven);
    // Divided by the largest channel, 2.4 / 2.4, 0.6 / 2.4 and 0.3 / 2.4 give 1, 0.25 and 0.125.
    // Clamping would have kept 0.6 and 0.3 and shifted the hue. Alpha is left as it is.
    ExpectNearColor(strip.color, {1, 0.25f, 0.125f, 0.8f});
    ExpectNearColor(dot.color, {1, 0.25f, 0.125f, 0.8f});
    // From {1, 1} to {1, 3} the strip is centred at a height of 2, turned upright and stretched to
    // the length of 2.
    EXPECT_NEAR(strip.Object().Position().y, 2, 1e-4f);
    EXPECT_NEAR(strip.Object().Rotation(), 90, 1e-3f);
    EXPECT_NEAR(strip.Object().LocalScale().x, 2, 1e-4f);
}

TEST_F(WeaponTest, SprayStreaksShrinkTowardTheirRangeAndEndedOnesFadeOnUnscaledTime) {
    ParticleSystem& renderer = SceneObject::Create("RepulsorParticleBurst2D").Add<ParticleSystem>();
    RepulsorSprayLook::Configure(renderer);
    constexpr float Range = 4;
    SprayParticles particles{};
    // A live particle carries -1 as its end time. An ended one is stamped with the unscaled clock,
    // from which its fade is measured.
    const auto place = [](SprayParticle& particle, float distance, bool alive) {
        particle = {.position = {distance, 0},
                    .direction = Vec2::Right,
                    .distance = distance,
                    .alive = alive,
                    .endedAt = alive ? -1 : Time::UnscaledNow(),
                    .size = {0.3f, 0.2f},
                    .opacity = 1,
                    .tint = Color::White};
    };
    place(particles[0], 0.58f * Range, true); // fully grown, not yet shrinking
    place(particles[1], 0.9f * Range, true);  // shrinking and fading
    place(particles[2], Range, true);         // faded out at the range
    place(particles[3], 1, false);            // just ended against something

    // Each call draws the current state afresh and returns a copy of the renderer's particles, so
    // earlier results are not changed by later draws.
    const auto draw = [&] {
        RepulsorSprayLook::Draw(particles, Range, Color::White, renderer);
        return renderer.particles;
    };
    std::vector<Particle> streaks = draw();
    // Four were placed, but the one at the full range is invisible and left out. That makes the
    // ended particle number 2 in the list.
    ASSERT_EQ(streaks.size(), 3u);
    EXPECT_NEAR(streaks[0].size.x, 0.3f, 1e-4f);
    EXPECT_NEAR(streaks[0].color.a, 1, 1e-4f);
    EXPECT_LT(streaks[1].size.x, 0.3f * 0.5f);
    EXPECT_GT(streaks[1].size.x, 0.3f * 0.35f);
    EXPECT_LT(streaks[1].color.a, 0.5f);
    EXPECT_NEAR(streaks[2].color.a, 1, 1e-4f);

    // A pause freezes the live ones, while the ended one fades out all the same.
    Time::SetScale(0);
    RunSeconds(0.03);
    streaks = draw();
    ASSERT_EQ(streaks.size(), 3u);
    // 0.03 s after its end the streak is about half faded, and at 0.06 s it is no longer drawn,
    // which leaves the two live ones.
    EXPECT_GT(streaks[2].color.a, 0.3f);
    EXPECT_LT(streaks[2].color.a, 0.6f);
    RunSeconds(0.03);
    EXPECT_EQ(draw().size(), 2u);
    // The scale is global, so it is put back.
    Time::SetScale(1);
}

TEST(RepulsorPressureCueTest, RingsPeakAtTheirWeightInsideAFeatheredConeAndTheFlashFades) {
    struct Case {
        float radius, degrees;
        Color expected;
    };
    const Color bright{1, 1, 1, 0.36f};
    const Color dark{0.025f, 0.03f, 0.035f, 0.22f};
    // Each arc is bright on its inner side and dark on its outer side. The cone of 60 reaches 60
    // degrees to either side of the axis: at 58.5 half the strength is left and at 60.5 nothing.
    for (const auto [radius, degrees, expected] : {
             Case{0.94f - 0.013f, 0, bright},                 // one width inside the outer arc: its bright peak
             Case{0.94f + 0.013f, 0, dark},                   // one width outside: the dark one
             Case{0.72f - 0.015f, -30, bright.Faded(0.9f)},   // a lighter arc, either side of the axis
             Case{0.94f - 0.013f, 58.5f, bright.Faded(0.5f)}, // half way through the feathered edge
             Case{0.94f - 0.013f, 60.5f, Color::Clear},
             Case{1.01f, 0, Color::Clear},
         }) {
        SCOPED_TRACE(testing::Message() << "radius " << radius << ", angle " << degrees);
        const Color sample = RepulsorPressureCue2D::SamplePressureColor(Vec2::FromAngle(degrees) * radius, 60);
        EXPECT_NEAR(sample.a, expected.a, 1e-3f);
        // A fully transparent sample has no meaningful colour. For the others red is enough to
        // tell the bright tint, 1, from the dark one, 0.025.
        if (expected.a > 0) {
            EXPECT_NEAR(sample.r, expected.r, 1e-4f);
        }
    }

    EXPECT_FLOAT_EQ(RepulsorPressureCue2D::EvaluateEnvelope(0), 1);
    EXPECT_NEAR(RepulsorPressureCue2D::EvaluateEnvelope(0.05f), 0.14f, 1e-5f);
    // 0.115 is midway between 0.05 and 0.18, and 0.07 is half of 0.14, which fits a straight fade
    // after the quick initial drop.
    EXPECT_NEAR(RepulsorPressureCue2D::EvaluateEnvelope(0.115f), 0.07f, 1e-5f);
    EXPECT_FLOAT_EQ(RepulsorPressureCue2D::EvaluateEnvelope(0.18f), 0);
}

} // namespace
} // namespace Wexmoral::TwoD
