/*
 * Fires a Weapon2D through the WeaponTest fixture and reads the outcome from what a shot changes:
 * the body's velocity and spin, the live Bullet2D list, the attachments' remaining uses, the base
 * magazine and the wait until the weapon is ready again. Attachments go on before the shot, and
 * the recoil, cooldown and lead-speed tables reset the weapon's combat state between cases so that
 * no cooldown or attachment carries over. The prediction tests at the end fire nothing: they plan
 * a Shot from the weapon's current charges and ask ShotPrediction whether it could hit a living
 * opponent.
 */
#include "combat/fighter/game_feel.h"
#include "combat/weapon/gun_brain.h"
#include "combat/weapon/shot.h"
#include "combat/weapon/shot_prediction.h"
#include "combat/weapon/weapon_stats.h"
#include "combat/weapon/weapon_test.h"
#include "core/build_switches.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

using enum PowerupType2D;
using Attachments = std::vector<PowerupType2D>;

TEST_F(WeaponTest, MuzzlesTurnWithTheGunAndAGunWithoutOneFiresFromItself) {
    const Vec2 origin = gun.Object().Position();
    const float scale = GunPlayer2D::BodyScaleMultiplier;
    weapon.ConfigureMuzzleLocalPositions({0.5f, 0.1f}, {0.6f, -0.05f});
    // Mirroring negates x and leaves y alone, for the direction and for both muzzle offsets. The
    // third pass shows that the flip can be undone, and leaves the gun facing right for the checks
    // after the loop.
    for (const bool mirrored : {false, true, false}) {
        SCOPED_TRACE(mirrored);
        gun.SetVisualMirrored(mirrored);
        const float facing = mirrored ? -1 : 1;
        EXPECT_VEC_NEAR(weapon.FireDirection(), (Vec2{facing, 0}), 1e-5);
        EXPECT_VEC_NEAR(weapon.MuzzlePosition(), (origin + Vec2{0.5f * facing, 0.1f} * scale), 1e-5);
        EXPECT_VEC_NEAR(weapon.GetUnderbarrelMuzzlePosition(), (origin + Vec2{0.6f * facing, -0.05f} * scale), 1e-5);
    }

    // With the muzzle gone, the position falls back to the gun's own and the direction to its
    // rotation, so 90 degrees turns +x into Up.
    weapon.muzzle = nullptr;
    gun.Object().SetRotation(90);
    EXPECT_VEC_NEAR(weapon.FireDirection(), Vec2::Up, 1e-5);
    EXPECT_VEC_NEAR(weapon.MuzzlePosition(), origin, 1e-5);
}

TEST_F(WeaponTest, RecoilMatchesTheFiguresAndTheEstimate) {
    // A plain shot adds -4.5 / 0.74 = -6.0811 in x and 0.32 / 0.74 = 0.4324 in y. A charge of 2
    // counts as 1, which scales the push by 1.45 and the torque by 0.85. A charge of 0.25 eases to
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the push grows by 0.45 * 0.15625 to -6.5087. From a
    // speed of 8 the push alone would leave +1.92, hence the raise to -3.6. Traction doubles the
    // push and turns it forward, and a Laser cancels Heavy Core's factor of 1.3.
    const struct {
        Attachments attachments;
        float charge;
        Vec2 before, after;
        float torque;
    } cases[] = {
        {{}, 0, {0, 0}, {-6.0811f, 0.4324f}, 1.02f},
        {{}, 2, {0, 0}, {-8.8176f, 0.4324f}, 0.867f},
        {{}, 0.25f, {0, 0}, {-6.5087f, 0.4324f}, 0.99609f}, // eased to 0.15625
        {{}, 0, {8, 1}, {-3.6f, 1.4324f}, 1.02f},           // raised to the least recoil speed
        {{HeavyCore}, 0, {0, 0}, {-7.9054f, 0.4324f}, 1.173f},
        {{HeavyCore, Laser}, 0, {0, 0}, {-6.0811f, 0.4324f}, 1.02f},
        {{Traction}, 0, {0, 2}, {12.1622f, 1.5081f}, 0.765f},
        {{Traction}, 0, {-10, 0}, {4.68f, 0.1081f}, 0.765f},
        {{Repulsor}, 0, {0, 0}, {-19.4595f, 0.4324f}, 1.02f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        weapon.ResetRuntimeCombatState();
        for (const PowerupType2D type : c.attachments) weapon.Activate(type, 5);
        body.velocity = c.before;
        // This spin against the kick must leave no trace: the torque checked below is the shot's
        // alone.
        body.angularVelocity = -200;

        // The estimate has to be read before firing, while the body still holds the starting
        // velocity.
        EXPECT_VEC_NEAR(weapon.EstimateShotVelocityForAI(body, c.charge), c.after, 1e-3);
        ASSERT_TRUE(Fire(c.charge));
        EXPECT_VEC_NEAR(body.velocity, c.after, 1e-3);
        EXPECT_NEAR(body.angularVelocity * DegToRad * body.Inertia(), c.torque, 1e-3);
        // The kick just checked was positive and the next one turns the other way. The reset at
        // the top of the loop restores the positive start, without which every second case would
        // have the wrong sign.
        EXPECT_EQ(weapon.NextRecoilTurnDirectionForAI(), -1);
    }
}

TEST_F(WeaponTest, TheAssistedModelSteersTheGunOntoItsRecoil) {
    Core::buildSwitches.debug = true;
    // The debug switch is up just while the mode is set, so the shot itself runs with it down.
    GameFeel2D::SetMode(GameFeelMode2D::AssistedRelease);
    Core::buildSwitches.debug = false;
    // Steering keeps 12% of the 5 along the barrel and 30% of the 4 across it. The blend's target,
    // 5.719, is the length of (-5.4811, 1.6324), so the last step turns the velocity straight back
    // without asking for more speed.
    body.velocity = {5, 4};
    body.angularVelocity = 100;
    Fire();
    // Steered to (0.6, 1.2), kicked to (-5.4811, 1.6324), then 72% of the way to (-5.719, 0).
    EXPECT_VEC_NEAR(body.velocity, (Vec2{-5.6524f, 0.4571f}), 1e-3);
    // Unlike the spin in the recoil table, 66% of this one survives: 100 becomes 66 before the
    // kick is added.
    EXPECT_NEAR(body.angularVelocity, 66 + 1.02f / body.Inertia() * RadToDeg, 0.1);
}

TEST_F(WeaponTest, CooldownsFollowTheAttachments) {
    const std::pair<Attachments, float> cases[] = {
        {{}, 0.2f},
        {{RapidFire}, 0.104f},
        {{HeavyCore}, 0.264f},
        {{Shotgun, RapidFire}, 0.21f},
        {{Laser, HeavyCore}, 0.42f},
        {{Laser, Shotgun}, 0.52f},
        {{Laser, Repulsor}, 0.5f},
        {{TripleShot, RapidFire}, 0.15f},
    };
    for (const auto& [attachments, seconds] : cases) {
        weapon.ResetRuntimeCombatState();
        // Five uses outlast the single shot; an attachment that ran dry would start a reload and
        // hide the cooldown.
        for (const PowerupType2D type : attachments) weapon.Activate(type, 5);
        ASSERT_TRUE(FireInPlace());
        EXPECT_FALSE(Fire());
        // Readiness is seen at whole frames, so the wait overshoots the cooldown by up to one
        // frame. Centring on half a frame with a tolerance of 0.7 accepts 0.2 frames early to 1.2
        // frames late.
        EXPECT_NEAR(WaitUntilReady(), seconds + FrameSeconds / 2, FrameSeconds * 0.7);
    }
}

TEST_F(WeaponTest, AShotgunFansPelletsOfOneShotAndReportsItsLastCharge) {
    std::vector<Vec2> drops;
    weapon.pluginDepleted.Connect(gun, [&](PowerupType2D, Vec2 direction) { drops.push_back(direction); });
    weapon.ActivateShotgun(5);
    // The second activation replaces the five uses with one instead of adding to them, so a single
    // shot empties the shotgun and reports it.
    weapon.ActivateShotgun(1);
    weapon.ActivateHeavyCore(2);
    FireInPlace(1);

    const auto pellets = Bullet2D::ActiveBullets();
    ASSERT_EQ(pellets.size(), 3u);
    // std::exchange hands back the current angle and then advances it, giving -17, 0 and 17
    // degrees in the order the pellets were made.
    for (float angle = -17; const Bullet2D* pellet : pellets) {
        EXPECT_NEAR(pellet->Direction().Angle(), std::exchange(angle, angle + 17), 1e-3);
        EXPECT_EQ(pellet->ShotId(), pellets[0]->ShotId());
        // 0.92 is the shotgun's factor. Heavy Core's 0.72, which the lead-speed test applies, is
        // not part of this planned speed.
        EXPECT_NEAR(pellet->Shot().speed, 6.2f * 1.45f * 0.92f, 1e-4);
        EXPECT_EQ(pellet->Shot().damage, 2);
        EXPECT_TRUE(pellet->Shot().limitHeavyCoreDamagePerShot);
        EXPECT_FALSE(pellet->Shot().disruptsMagazineOnHit);
    }
    EXPECT_EQ(drops, std::vector{Vec2::Left});
    EXPECT_EQ(weapon.GetRemainingUses(HeavyCore), 1);
    EXPECT_EQ(weapon.BaseMagazineRounds(), 10);
}

TEST_F(WeaponTest, OnlyAWholeBurstCostsACharge) {
    weapon.ActivateTripleShot(2);
    FireInPlace();
    // The second round leaves on the fourth frame after the first.
    RunFrames(3);
    EXPECT_EQ(Bullet2D::ActiveCount(), 1);
    RunFrames();
    EXPECT_EQ(Bullet2D::ActiveCount(), 2);
    // The first kick was stopped by FireInPlace, so this is the second round's alone: 35% of the
    // full impulse, -2.1284.
    EXPECT_NEAR(body.velocity.x, -4.5f * 0.35f / 0.74f, 1e-3);
    // Cancelling drops the third round, and a burst cut short leaves both charges in place.
    weapon.CancelPendingFire();
    WaitUntilReady();
    EXPECT_EQ(Bullet2D::ActiveCount(), 2);
    EXPECT_EQ(weapon.GetRemainingUses(TripleShot), 2);

    FireInPlace();
    RunFrames(8);
    // The two rounds of the cancelled burst are still alive, so a whole burst of three brings the
    // count to five.
    EXPECT_EQ(Bullet2D::ActiveCount(), 5);
    EXPECT_EQ(weapon.GetRemainingUses(TripleShot), 1);
}

TEST_F(WeaponTest, AnEchoRepeatsTheShotFromWhereItWasFired) {
    weapon.ActivateEcho();
    // Taken before the shot, because the recoil moves the gun while the echo is waiting.
    const Vec2 origin = weapon.MuzzlePosition();
    Fire();
    const std::uint32_t firstId = Bullet2D::GetActiveBullet(0)->ShotId();
    const double start = Time::Now();
    ASSERT_TRUE(RunUntil([] { return Bullet2D::ActiveCount() == 2; }));
    EXPECT_NEAR(Time::Since(start), 0.42, FrameSeconds);
    EXPECT_VEC_NEAR(Bullet2D::GetActiveBullet(1)->Position(), origin, 1e-3);
    EXPECT_EQ(Bullet2D::GetActiveBullet(1)->ShotId(), firstId + 1);

    FireInPlace();
    // The laser goes on while the second echo is pending. Half a second outlasts the 0.42-second
    // delay, so an echo that survived would show up as a bullet.
    weapon.ActivateLaser();
    Bullet2D::CleanupAllActiveBullets();
    RunSeconds(0.5);
    EXPECT_EQ(Bullet2D::ActiveCount(), 0);
}

TEST_F(WeaponTest, APauseDropsTheRestOfABurstAndItsEcho) {
    weapon.ActivateTripleShot(2);
    weapon.ActivateEcho();
    FireInPlace();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, true);
    RunFrames();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, false);
    // Removing the round that did leave makes the count below speak for the rest of the burst and
    // the echo alone.
    Bullet2D::CleanupAllActiveBullets();
    RunSeconds(0.5);
    EXPECT_EQ(Bullet2D::ActiveCount(), 0);
    EXPECT_EQ(weapon.GetRemainingUses(TripleShot), 2);
}

TEST_F(WeaponTest, ABunkerShotIsPlainAndFree) {
    weapon.ActivateShotgun(2);
    weapon.ActivateLaser();
    // This mode passes over both attachments: one bullet instead of a fan or a beam, no recoil, no
    // use or round spent, and the plain 0.2-second cooldown.
    weapon.SetBunkerStandardFireMode(true);
    ASSERT_TRUE(Fire());
    EXPECT_EQ(Bullet2D::ActiveCount(), 1);
    EXPECT_EQ(body.velocity, Vec2::Zero);
    EXPECT_EQ(weapon.GetRemainingUses(Shotgun), 2);
    EXPECT_EQ(weapon.BaseMagazineRounds(), 10);
    EXPECT_NEAR(WaitUntilReady(), 0.2, FrameSeconds);
}

TEST_F(WeaponTest, TheAIsLeadSpeedFollowsTheRoundAndTheBunker) {
    const float plain = WeaponStats::Of(weapon).bulletSpeed * Bullet2D::ProjectileSpeedMultiplier;
    const struct {
        Attachments attachments;
        bool bunker;
        float speed;
    } cases[] = {
        {{}, false, plain},
        {{HeavyCore}, false, plain * 0.72f},
        {{Shotgun}, false, plain * 0.92f},
        {{Laser}, false, 0},
        {{Repulsor}, false, 0},
        {{HeavyCore}, true, plain * 1.5f * 0.72f},
        {{Laser}, true, 0},
    };
    // A speed of 0 stands for shots with no travelling round to lead, in either mode. The bunker's
    // 1.5 and Heavy Core's 0.72 multiply.
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        weapon.ResetRuntimeCombatState();
        for (const PowerupType2D type : c.attachments) weapon.Activate(type, 5);
        weapon.SetBunkerStandardFireMode(c.bunker);
        EXPECT_NEAR(weapon.ProjectileSpeedForAI(0), c.speed, 1e-4);
    }
}

TEST_F(WeaponTest, TheTenthShotStartsAReloadThatSuppressionHolds) {
    for (int i = 0; i < 10; ++i) {
        // A wait this short before every shot shows that no reload began before the magazine was
        // empty.
        EXPECT_LT(WaitUntilReady(), 0.25);
        ASSERT_TRUE(FireInPlace());
    }
    EXPECT_TRUE(weapon.IsMagazineReloading());
    weapon.SetFiringSuppressed(true);
    // Suppression stops the reload's clock: after this second the full 1.5 are still to come, not
    // 0.5.
    RunSeconds(1);
    weapon.SetFiringSuppressed(false);
    EXPECT_NEAR(WaitUntilReady(), 1.5, 1.5 * FrameSeconds);
    EXPECT_EQ(weapon.BaseMagazineRounds(), 10);
}

TEST_F(WeaponTest, DryAttachmentsAndHeavyHitsForceAReloadExceptOnOrdinaryEnemies) {
    // The base magazine still has rounds here; running out of the attachment's one use is enough
    // to start the reload.
    weapon.ActivateRapidFire(1);
    FireInPlace();
    EXPECT_NEAR(WaitUntilReady(), 1.5, 1.5 * FrameSeconds);

    weapon.ActivateRicochet(4);
    weapon.ApplyHeavyCoreMagazineDisruption();
    // The disruption empties the base magazine but spares the attachment's uses, and the weapon
    // must still wait.
    EXPECT_EQ(weapon.BaseMagazineRounds(), 0);
    EXPECT_EQ(weapon.GetRemainingUses(Ricochet), 4);
    EXPECT_FALSE(weapon.ReadyToFire());

    struct Enemy final : Component, GunBrain {
        bool IsOrdinaryEnemy() const override { return true; }
    };
    // The reload under way stops counting as soon as the gun has a brain that calls itself an
    // ordinary enemy; no frame has to pass.
    gun.Object().Add<Enemy>();
    EXPECT_TRUE(weapon.ReadyToFire());
}

TEST_F(WeaponTest, AWallHidesAnOpponentFromProjectilesButNotFromALaser) {
    const auto couldHit = [&] {
        // Planning anew on each call lets the same question pick up the laser activated later.
        return ShotPrediction::CouldHitLivingOpponent(weapon, Shot::Plan(weapon, weapon.Charges(), 0));
    };
    EXPECT_FALSE(couldHit());
    AddFloatingGun({4, 0});
    EXPECT_TRUE(couldHit());
    SceneObject::Create("Wall").Add<BoxCollider>();
    EXPECT_FALSE(couldHit());
    weapon.ActivateLaser();
    EXPECT_TRUE(couldHit());
}

TEST_F(WeaponTest, APredictionLooksPastATeammateAndNotAtTheDead) {
    const auto couldHit = [&] {
        return ShotPrediction::CouldHitLivingOpponent(weapon, Shot::Plan(weapon, weapon.Charges(), 0));
    };
    // The teammate stands on the line between the gun at -4 and the opponent at 4, so it must
    // neither count as a target nor stop the cast.
    GunPlayer2D& teammate = AddFloatingGun({-1.5f, 0});
    CombatTeam2D::GetOrAdd(teammate.Object()).Assign(gun.TeamId());
    EXPECT_FALSE(couldHit());
    GunPlayer2D& opponent = AddFloatingGun({4, 0});
    EXPECT_TRUE(couldHit());

    opponent.Health().TakeDirectDamage(99, Vec2::Right);
    ASSERT_TRUE(opponent.Health().IsDead());
    EXPECT_FALSE(couldHit());
}

TEST_F(WeaponTest, APredictionCastsTheProjectilesHitboxAlongEachPelletsPath) {
    // The edges lie where the projectile's 0.05-high box, or its reach, just meets the opponent.
    struct Case {
        Vec2 opponent;
        bool shotgun;
        bool couldHit;
    };
    constexpr Case Cases[] = {
        {{4, 0}, false, true},      {{4, 0.41f}, false, true}, {{4, 0.2f}, false, true},
        {{4, 0.43f}, false, false}, {{8.5f, 0}, false, true},  {{9, 0}, false, false},
        {{4, 1.5f}, false, false},  {{4, 1.5f}, true, true},   {{-8, 0}, true, false},
    };
    // One opponent is moved from case to case, so a case must not depend on where the last one
    // left it.
    GunPlayer2D& opponent = AddFloatingGun();
    for (const Case& shot : Cases) {
        opponent.Body().SetPosition(shot.opponent);
        Shot plan = Shot::Plan(weapon, weapon.Charges(), 0);
        // Widening the plan itself leaves the weapon without a shotgun, so the next case starts
        // from a single pellet again. The outer pellets reach 1.5 up, but none goes backwards to
        // -8.
        if (shot.shotgun) plan.pelletCount = 5;
        EXPECT_EQ(ShotPrediction::CouldHitLivingOpponent(weapon, plan), shot.couldHit)
            << shot.opponent.x << ", " << shot.opponent.y << (shot.shotgun ? " (shotgun)" : "");
    }
}

} // namespace
} // namespace Wexmoral::TwoD
