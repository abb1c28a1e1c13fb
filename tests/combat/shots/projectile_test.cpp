/*
 * Fires single bullets at walls, guns, covers, bumpers, crowns and each other, and checks who is
 * hit, who survives and how speed, direction and colour change. Each test places its own
 * obstacles, spawns shots owned by the fixture's distant blue and red guns, and steps time far
 * enough for the contact to happen. A Ref to a bullet turns false once the bullet is gone, which
 * is how most outcomes are read. Requested speeds are multiplied on spawning, so the default of 10
 * is expected as 15.
 */
#include "arena/mechanics/bumper.h"
#include "combat/projectiles/shootable_crown.h"
#include "combat/shots/shots_test.h"
#include "combat/weapon/gun_brain.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

class ProjectileTest : public ShotsTest {};

TEST_F(ProjectileTest, TheFastestPassesThroughNoWallAndNoGun) {
    // Dividing by the multiplier makes the bullet really fly at 206 units a second.
    constexpr float Fastest = 206 / Bullet2D::ProjectileSpeedMultiplier;
    Wall({-5, 0});
    Health2D& target = Gun(1, {5, 0}, 90).Health();
    // Enough health for the target to outlive every hit of both loops.
    target.ConfigureMaxHealth(1000, true);
    for (const float timeScale : {1.0f, 0.08f}) {
        Time::SetScale(timeScale);
        // Shifting the start by 0.13 each round changes where in a physics step the bullet meets
        // its obstacle, so a gap that opens only at certain distances would show up.
        for (float distance = 0.05f; distance < 4.6f; distance += 0.13f) {
            SCOPED_TRACE(testing::Message() << "scale " << timeScale << ", distance " << distance);
            const auto hitsBefore = target.AcceptedDamageVersion();
            // The wall's near face is at -5 + 0.11 = -4.89, so this shot starts the given distance
            // in front of it. At a height of 3 it is well clear of the gun.
            Shoot(*blue, {-4.89f + distance, 3}, Vec2::Left, Behavior::Standard, Fastest);
            Shoot(*blue, {4.76f - distance, 0.3f}, Vec2::Right, Behavior::Standard, Fastest);
            ASSERT_TRUE(RunUntil([] { return Bullet2D::ActiveCount() == 0; }, 1));
            // Exactly one new hit: the shot at the gun lands once, and the shot at the wall adds
            // nothing.
            EXPECT_EQ(target.AcceptedDamageVersion(), hitsBefore + 1);
        }
    }
}

TEST_F(ProjectileTest, AMuzzleThatPokesThroughAWallHitsThatWall) {
    Wall({5, 0});
    GunPlayer2D& gun = Gun(0, {4.42f, 0});
    const Vec2 muzzle = gun.Weapon().GetUnderbarrelMuzzlePosition() + Vec2{0.03f, 0};
    // The wall spans 4.89 to 5.11, so even a point 0.08 behind the muzzle is already past the far
    // face. A sweep from the muzzle onward could not find this wall.
    ASSERT_GT(muzzle.x - 0.08f, 5.11f);

    const auto plain = Shoot(gun, muzzle, Vec2::Right);
    const auto ricochet = Shoot(gun, muzzle, Vec2::Right, Behavior::Ricochet);
    RunSeconds(0.2);
    EXPECT_FALSE(plain);
    ASSERT_TRUE(ricochet);
    // The ricochet was spawned beyond the wall, yet it has to end up on the shooter's side, left
    // of the gun at 4.42.
    EXPECT_LT(ricochet->Position().x, 4);
}

TEST_F(ProjectileTest, ARicochetBouncesOnceAndFragmentsFanOut) {
    Wall({2, 0});
    Wall({-8, 0});
    const auto ricochet = Shoot(*blue, {}, Vec2::Right, Behavior::Ricochet);
    RunSeconds(0.2);
    // The near face at 1.89 is reached after about 0.13 s, so by now the bullet is on its way
    // back, at 15 * 0.82 = 12.3.
    EXPECT_VEC_NEAR(ricochet->Body().velocity, (Vec2{-15 * 0.82f, 0}), 1e-3);
    RunSeconds(1);
    // The way back to the face at -7.89 takes about 0.8 s, so the second wall has been met by now
    // and has ended the flight.
    EXPECT_FALSE(ricochet);

    Shoot(*blue, {}, Vec2::Right, Behavior::Fragmentation);
    RunSeconds(0.2);
    // Fatal on purpose, because the next check indexes both bullets.
    ASSERT_EQ(Bullet2D::ActiveCount(), 2);
    EXPECT_NEAR(AngleBetween(Bullet2D::GetActiveBullet(0)->Direction(), Bullet2D::GetActiveBullet(1)->Direction()), 36,
                0.01);
    for (const Bullet2D* fragment : Bullet2D::ActiveBullets()) {
        // The two fragments leave 18 degrees either side of the reversed direction, which makes
        // the 36 degrees between them.
        EXPECT_NEAR(AngleBetween(fragment->Direction(), Vec2::Left), 18, 0.01);
        EXPECT_NEAR(fragment->CurrentSpeed(), 15 * 0.78f, 1e-3);
    }
    // At 18 degrees the fragments drift about 3.2 off the axis on their way to the second wall,
    // still within its half height of 5, so both hit it.
    RunSeconds(1.2);
    EXPECT_EQ(Bullet2D::ActiveCount(), 0) << "fragments do not split again";
}

TEST_F(ProjectileTest, OneBumperTurnsItAndTheNextDoesNot) {
    // One bumper on each side of the muzzle: the right one sends the bullet back, and the left one
    // then lies in its path.
    for (const float x : {-2.0f, 2.0f}) {
        SceneObject& bumper = SceneObject::Create("Bumper");
        bumper.SetPosition({x, 0});
        bumper.Add<CircleCollider>(0.5f, true);
        bumper.Add<Bumper2D>();
    }
    const auto bullet = Shoot(*blue, {}, Vec2::Right, Behavior::Fragmentation);
    RunSeconds(0.6);
    ASSERT_TRUE(bullet);
    // 0.6 s at 15 is a path of 9 units: about 1.5 out and 7.5 back, which ends near -6, well past
    // the second bumper. The full speed of 15 shows that the turn cost nothing.
    EXPECT_LT(bullet->Position().x, -3);
    EXPECT_VEC_NEAR(bullet->Body().velocity, (Vec2{-15, 0}), 1e-3);
}

TEST_F(ProjectileTest, AHeavyCoreGoesThroughOneBrokenCover) {
    // The tough cover sits at a height of 5 so that its shot cannot touch the other three.
    const auto first = Cover({2, 0}, 1), second = Cover({6, 0}, 1), third = Cover({8, 0}, 1), tough = Cover({2, 5}, 2);
    const auto core = Shoot(*blue, {}, Vec2::Right, Behavior::HeavyCore);
    const auto stopped = Shoot(*blue, {0, 5}, Vec2::Right, Behavior::HeavyCore);
    EXPECT_VEC_NEAR(core->Hitbox().Bounds().Size(), (Vec2{0.16f, 0.05f}), 1e-4);
    RunSeconds(0.3);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(tough->RemainingDurability(), 1);
    // 15 * 0.72 * 0.78 is about 8.42. At 0.3 s the core has broken the first cover but has not yet
    // reached the second, whose near face is at 5.75.
    EXPECT_NEAR(core->CurrentSpeed(), 15 * 0.72f * 0.78f, 1e-3);
    RunSeconds(1);
    EXPECT_FALSE(core);
    // A broken cover may already have been destroyed, so an empty Ref counts as broken too.
    EXPECT_TRUE(!first || first->IsBroken());
    EXPECT_TRUE(!second || second->IsBroken());
    EXPECT_FALSE(third->IsBroken());
}

TEST_F(ProjectileTest, FriendsArePassedAndTheInvincibleSwallowShots) {
    const Health2D& ally = Gun(0, {2, 0}).Health();
    Health2D& invincible = Gun(1, {4, 0}).Health();
    const Health2D& behind = Gun(2, {6, 0}).Health();
    invincible.SetInvincible(true);
    // At 130 the bullet really flies at 195 units a second and could pass all three guns well
    // within the 0.2 s.
    const auto bullet = Shoot(*blue, {0, BarrelY}, Vec2::Right, Behavior::Standard, 130);
    RunSeconds(0.2);
    // The bullet is used up although nobody was hurt, so the invincible gun also covers the one
    // behind it.
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(ally.HasShield() && invincible.HasShield() && behind.HasShield());

    invincible.SetInvincible(false);
    // The same shot again, now against a vulnerable gun: it takes that shield and goes no further.
    Shoot(*blue, {0, BarrelY}, Vec2::Right, Behavior::Standard, 130);
    RunSeconds(0.2);
    EXPECT_FALSE(invincible.HasShield());
    EXPECT_TRUE(ally.HasShield() && behind.HasShield());
}

TEST_F(ProjectileTest, AShotgunEnemysPelletsHurtOnce) {
    struct ShotgunBrain final : Component, GunBrain {
        bool IsOrdinaryEnemy() const override { return true; }
        bool LimitsPelletDamage() const override { return true; }
    };
    red->Object().Add<ShotgunBrain>();
    const Health2D& target = Gun(2, {2, 0}).Health();
    // All three pellets carry the same shot id, which marks them as one trigger pull. The first
    // takes the shield; if the others counted as well, the target could die.
    for (int pellet = 0; pellet < 3; ++pellet)
        Bullet2D::Spawn({.owner = red->Object(), .shotId = 7, .sourceTemplate = BuildProjectile}, {0, BarrelY});
    RunSeconds(0.2);
    EXPECT_EQ(Bullet2D::ActiveCount(), 0);
    EXPECT_FALSE(target.HasShield() || target.IsDead());
}

TEST_F(ProjectileTest, ACrownStopsOnlyThoseWhoMayHitIt) {
    struct Crown final : Component, ShootableCrown {
        // The wearer's own shots must fly on through the crown, so the wearer is the one shooter
        // refused here.
        bool CanBeHitBy(const SceneObject* shooter) const override { return shooter != wearer; }
        bool TryHitByBullet(const SceneObject* shooter, Vec2, Vec2) override { return CanBeHitBy(shooter); }
        Ref<SceneObject> wearer;
    };
    SceneObject& crown = SceneObject::Create("Crown");
    crown.Add<CircleCollider>(1.0f, true);
    crown.Add<Crown>().wearer = blue->Object();
    // Both lines, half a unit above and below the centre, cross the circle of radius 1. After 0.3
    // s an unhindered shot has flown 4.5 units and is out on the far side.
    const auto own = Shoot(*blue, {-2, 0.5f}, Vec2::Right), rival = Shoot(*red, {-2, -0.5f}, Vec2::Right);
    RunSeconds(0.3);
    EXPECT_TRUE(own);
    EXPECT_FALSE(rival);
}

TEST_F(ProjectileTest, ClashesGoByTierAndTeam) {
    const struct {
        Behavior left, right;
        bool opponents;
        // How far the right shot's line is offset from the left one's. 0.17 still clashes while
        // 0.19 passes, which pins the reach of a clash between the two.
        float miss;
        bool leftSurvives, rightSurvives;
    } cases[] = {
        {Behavior::Standard, Behavior::Ricochet, true, 0.17f, false, false},
        {Behavior::Standard, Behavior::Standard, true, 0.19f, true, true},
        {Behavior::Standard, Behavior::Standard, false, 0, true, true},
        {Behavior::Standard, Behavior::HeavyCore, true, 0, false, true},
        {Behavior::HeavyCore, Behavior::HeavyCore, true, 0, false, false},
    };
    for (const auto& it : cases) {
        SCOPED_TRACE(&it - cases);
        const auto left = Shoot(*blue, {-5, 0}, Vec2::Right, it.left, 120);
        const auto right = Shoot(it.opponents ? *red : *blue, {5, it.miss}, Vec2::Left, it.right, 120);
        RunSeconds(0.2);
        EXPECT_EQ(left != nullptr, it.leftSurvives);
        EXPECT_EQ(right != nullptr, it.rightSurvives);
        // Survivors would otherwise fly on into the next case.
        Bullet2D::CleanupAllActiveBullets();
    }
}

TEST_F(ProjectileTest, TheEarliestClashWinsAndAWallPreventsOne) {
    // The farther shot is spawned first, so picking the clash by spawn order instead of by time
    // would remove the wrong one.
    const auto late = Shoot(*red, {1.5f, 0}, Vec2::Left, Behavior::Standard, 60);
    const auto early = Shoot(*red, {1, 0}, Vec2::Left, Behavior::Standard, 60);
    const auto lone = Shoot(*blue, {}, Vec2::Right, Behavior::Standard, 60);
    Wall({0, 10});
    // Ricochets are used because they outlive a wall: two standard shots would be gone either way,
    // and a clash through the wall could not be told from a hit on it.
    const auto left = Shoot(*blue, {-0.5f, 10}, Vec2::Right, Behavior::Ricochet, 60);
    const auto right = Shoot(*red, {0.5f, 10}, Vec2::Left, Behavior::Ricochet, 60);
    RunSeconds(0.1);
    EXPECT_TRUE(late && !early && !lone);
    EXPECT_TRUE(left && right);
}

TEST_F(ProjectileTest, AnAfterburnCrawlsThenSwellsAndItsAverageMatchesItsFlight) {
    const auto bullet = Shoot(*blue, {}, Vec2::Right, Behavior::Afterburn);
    RunSeconds(0.3);
    EXPECT_NEAR(bullet->CurrentSpeed(), 15 * 0.12f, 1e-3);
    RunSeconds(1.7);
    EXPECT_NEAR(bullet->CurrentSpeed(), 15 * 3.4f, 1e-3);
    // By now the bullet covers about 51 units a second, so the tolerance of 1.1 stands for only
    // some 0.02 s of flight.
    EXPECT_NEAR(bullet->Position().x, 15 * 2 * Bullet2D::AfterburnAverageSpeedMultiplier(2), 1.1);
    // Averaged over the first 0.32 s the multiplier is still the crawl's own 0.12, so the swelling
    // cannot begin earlier.
    EXPECT_NEAR(Bullet2D::AfterburnAverageSpeedMultiplier(0.32f), 0.12f, 1e-5);
}

TEST_F(ProjectileTest, MapHooksKeepTheirLimits) {
    auto bullet = Shoot(*blue, {}, Vec2::Right);
    int curtain = 0;
    // 15 * 1.5 = 22.5 and 22.5 * 1.5 = 33.75. The third curtain is accepted but adds no speed, and
    // a curtain already passed is refused.
    for (const float expected : {22.5f, 33.75f, 33.75f}) {
        EXPECT_TRUE(bullet->TryMapAccelerate(++curtain, 1.5f));
        EXPECT_FALSE(bullet->TryMapAccelerate(curtain, 1.5f));
        EXPECT_NEAR(bullet->CurrentSpeed(), expected, 1e-3);
    }
    EXPECT_TRUE(bullet->TryMapDeflect(Vec2::Left, 10, 1));
    // Refused even though the source id is new: a bullet is deflected once. Reflecting is counted
    // apart and still works.
    EXPECT_FALSE(bullet->TryMapDeflect(Vec2::Right, 11, 1));
    EXPECT_TRUE(bullet->TryMapReflect(Vec2::Right, 12, 1));

    bullet = Shoot(*blue, {}, Vec2::Right);
    // The first pulse turns the bullet round to a speed of 30, and the second leaves it there
    // instead of adding more.
    for (int pulse = 0; pulse < 2; ++pulse) {
        bullet->ApplyKineticPulse(Vec2::Left, 10);
        EXPECT_VEC_NEAR(bullet->Body().velocity, (Vec2{-30, 0}), 1e-3);
    }
    // Dividing by the step length makes one step's push 30, as large as the speed. Left 30 plus up
    // 30 points to 135 degrees, and the speed stays 30 instead of growing to about 42.
    bullet->ApplyGravityBend(Vec2::Up, 30 / Time::StepLength());
    EXPECT_VEC_NEAR(bullet->Body().velocity, Vec2::FromAngle(135) * 30, 1e-3);

    bullet->EnterMapTimeLens(1, 0.25f, 0);
    bullet->EnterMapTimeLens(2, 0.4f, 0);
    // With two lenses at once the slower one rules: 30 * 0.25 = 7.5.
    EXPECT_NEAR(bullet->Body().velocity.Length(), 7.5f, 1e-3);
    bullet->ExitMapTimeLens(1, 0.2f);
    RunSeconds(0.1);
    // Half way through the 0.2 s blend from 0.25 to the remaining lens's 0.4. Once it is over, the
    // speed is 30 * 0.4 = 12.
    EXPECT_NEAR(bullet->CurrentMapTimeScale(), 0.325f, 0.016);
    RunSeconds(0.2);
    EXPECT_NEAR(bullet->Body().velocity.Length(), 12, 1e-3);

    // A shockwave spares its owner's bullets and takes those of an opponent.
    EXPECT_FALSE(bullet->TryConsumeByShockwave(&blue->Object(), Vec2::Up, {}));
    EXPECT_TRUE(bullet->TryConsumeByShockwave(&red->Object(), Vec2::Up, {}));
}

TEST_F(ProjectileTest, AVersusShotWearsItsSeatsHueAndOnlyItsTailLeansToItsBehaviour) {
    const auto expectNear = [](Color actual, Color expected) {
        for (const auto channel : {&Color::r, &Color::g, &Color::b, &Color::a})
            EXPECT_NEAR(actual.*channel, expected.*channel, 1e-4);
    };
    struct Seat {
        int index;
        Color hue;
    };
    // Whatever the player's colour, the seat's hue at its brightness, up to 1.45 times brighter when charged.
    constexpr Color Chosen{0.2f, 0.8f, 0.4f};
    for (const auto [index, hue] : {Seat{0, {0.08f, 0.92f, 1}}, Seat{1, {1, 0.09f, 0.06f}}, Seat{2, {1, 0.9f, 0.025f}},
                                    Seat{3, {0.08f, 1, 0.06f}}}) {
        expectNear(ProjectileLook::IdentityPrimaryColorFor(Chosen, index, 0), hue.Brightened(0.8f));
        expectNear(ProjectileLook::IdentityPrimaryColorFor(Chosen, index, 1), hue.Brightened(0.8f * 1.45f));
    }
    // Index 4 has no seat hue, so the chosen colour stays. The charge is eased: 3 * 0.25² - 2 *
    // 0.25³ = 0.15625.
    expectNear(ProjectileLook::IdentityPrimaryColorFor(Chosen, 4, 0.25f), Chosen.Brightened(1 + 0.45f * 0.15625f));

    const auto shoot = [](const GunPlayer2D& owner, Color color) -> Bullet2D& {
        return Bullet2D::Spawn({.owner = owner.Object(),
                                .color = color,
                                .behavior = Behavior::Ricochet,
                                .sourceTemplate = BuildProjectile},
                               {});
    };
    const Bullet2D& ricochet = shoot(*blue, Color::White);
    const Color primary = ProjectileLook::IdentityPrimaryColorFor(blue->PlayerColor(), 0, 0);
    expectNear(ricochet.Object().Get<SpriteRenderer>()->color, primary);
    const Gradient& trail = ricochet.Object().Get<TrailRenderer>()->gradient;
    expectNear(trail.Evaluate(0), primary);
    const Color accent = Bullet2D::FunctionalAccentColorFor(ProjectileColorSemantic2D::Ricochet);
    // The accent is first scaled to the primary's brightness, so the 17 % blend shifts the hue
    // without dimming the tail. Alpha is set aside, as only the colour is compared here.
    expectNear(trail.Evaluate(1).WithAlpha(1),
               Lerp(primary, accent.Brightened(primary.MaxChannel() / accent.MaxChannel()), 0.17f));

    // Anyone else's shot is the colour it is fired in, paled toward white.
    GunPlayer2D& enemy = Gun(1, {0, 50});
    // Gun() puts the fighter on a versus team, so it has to be moved to the campaign's enemies for
    // the seat hue not to apply.
    CombatTeam2D::GetOrAdd(enemy.Object()).Assign(CombatTeam2D::CampaignEnemyTeamId);
    constexpr Color Orange{1, 0.5f, 0.2f};
    // Orange becomes {1, 0.71, 0.536}: for green, 1 - 0.58 * 0.5 = 0.71.
    expectNear(shoot(enemy, Orange).Object().Get<SpriteRenderer>()->color, Lerp(Color::White, Orange, 0.58f));
}

TEST_F(ProjectileTest, ADangerZoneSlowsTimeOnlyWhileAnOpponentIsAhead) {
    SlowMotion2D::EnsureInstance().enableSlowMotion = true;
    Gun(1, {1, 0});
    // The flag is set on the template, so the bullet has it from the moment it is spawned.
    const auto dangerous = []() -> SceneObject& {
        SceneObject& projectile = BuildProjectile();
        projectile.Get<Bullet2D>()->enableDangerSlowMotion = true;
        return projectile;
    };
    // The gun ahead is on red's team, so red's shot must leave time alone and only blue's may slow
    // it.
    for (const GunPlayer2D* owner : {red.Get(), blue.Get()}) {
        // So slow that the gun is still ahead of the bullet when the scale is read.
        Bullet2D::Spawn({.owner = owner->Object(), .speed = 0.1f, .sourceTemplate = dangerous}, {});
        RunSeconds(0.3);
        EXPECT_NEAR(Time::Scale(), owner == red ? 1 : 0.52f, 1e-3);
        Bullet2D::CleanupAllActiveBullets();
        RunSeconds(0.4);
        EXPECT_EQ(Time::Scale(), 1);
    }
}

} // namespace
} // namespace Wexmoral::TwoD
