/*
 * Sets the mirror boss, plain or sage, on a pinned or idle player and judges its decisions by the
 * bullets it fires: when one comes, how much charge it carries, and whether it comes at all.
 * Bodies are often pinned or freed of gravity, so that physics cannot upset the aim or the timing.
 * Tests that fight several bosses in turn destroy each one and its bullets before the next, since
 * both would otherwise leak into the following measurement. The threat scan and the sage's
 * prediction are called directly, on bullets and bodies placed by hand.
 */
#include "arena/bounds/arena_bounds.h"
#include "campaign/enemies/duelist/duelist_senses.h"
#include "campaign/enemies/duelist/sage_prediction.h"
#include "campaign/enemies/enemy_test.h"
#include "combat/attachments/pickup_template.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/projectiles/projectile_template.h"
#include "engine/platform/application.h"

namespace Wexmoral::TwoD {
namespace {

using enum PowerupType2D;

class Duelists : public EnemyTest {
protected:
    Duelists() { SceneObject::Create("Bounds").Add<ArenaBounds2D>(); }

    // Puts a bullet in flight without firing the owner's gun, so the owner feels no recoil and
    // SecondsToShot does not count it. The start point is free of the owner's position: ownership
    // alone decides whose shot it is.
    Bullet2D& ShootLeft(Vec2 from, GunPlayer2D& owner, BulletBehavior2D behavior = BulletBehavior2D::Standard) {
        BulletShot shot;
        shot.owner = owner.Object();
        shot.direction = Vec2::Left;
        shot.behavior = behavior;
        shot.sourceTemplate = BuildProjectile;
        return Bullet2D::Spawn(shot, from);
    }
};

TEST_F(Duelists, EachBeatsAPlayerWhoDoesNothing) {
    for (const bool sage : {false, true}) {
        for (const std::vector<PowerupType2D>& loadout :
             {std::vector<PowerupType2D>{}, {Bayonet, Traction}, {Shotgun, RapidFire}, {Laser}}) {
            GunPlayer2D& victim = AddGun({-4, 2});
            victim.Health().ConfigureShield(true, false, false);
            CampaignMirrorBossAI2D& boss = AddBoss(sage, loadout);
            // The fixture's player hangs at (-4, 0), two units below the victim. Out of the
            // simulation, it cannot stop shots that are meant for the victim.
            Pin(player);
            boss.SetTournamentTarget(&victim, true);
            EXPECT_TRUE(RunUntil([&] { return victim.Health().IsDead(); }, 300)) << sage << " " << loadout.size();
            // CanThink is read only after the boss has had a chance to run with its target dead.
            RunFrames();
            EXPECT_FALSE(boss.CanThink());
            boss.Object().DestroyImmediately();
            Bullet2D::CleanupAllActiveBullets();
        }
    }
}

// One bad entry rejects the whole list, not just itself. Each list starts with a Bayonet that
// would be fine alone, yet the underbarrel slot stays empty and a single message is logged.
TEST_F(Duelists, ABadLoadoutMountsNothing) {
    const std::pair<std::vector<PowerupType2D>, const char*> cases[] = {
        {{Bayonet, Laser, RapidFire, Echo}, "zero to three"},
        {{Bayonet, Shotgun}, "per visible slot"},
        {{Bayonet, static_cast<PowerupType2D>(8)}, "Unknown attachment '8'"},
    };
    for (const auto& [loadout, message] : cases) {
        const auto& inventory = *AddBoss(false, loadout).Object().Get<PowerupInventory2D>();
        EXPECT_EQ(TakeLogged(message), 1);
        EXPECT_FALSE(inventory.GetMountedPowerup(AttachmentSlot2D::Underbarrel));
    }
}

TEST_F(Duelists, TheDuelistChargesAnAttackAndTheSageTaps) {
    for (const bool sage : {false, true}) {
        CampaignMirrorBossAI2D& boss = AddBoss(sage);
        Pin(GunOf(boss));
        Pin(player);
        // This must be an ASSERT: the next line reads bullet 0, which exists only if a shot came.
        ASSERT_LT(SecondsToShot(GunOf(boss)), sage ? 0.05 : 1);
        // The duelist's first shot must carry a charge of 0.38 to 0.50, while the sage's must stay
        // below 0.06, which is a mere tap.
        EXPECT_NEAR(Bullet2D::GetActiveBullet(0)->Shot().charge01, sage ? 0 : 0.44, 0.06);
        Bullet2D::CleanupAllActiveBullets();
        boss.Object().DestroyImmediately();
    }
}

// Patience is how long each waits for a useful aim before it fires regardless. With 0.05 s added
// and a tolerance of 0.06, the duelist must fire between 2.29 and 2.41 s, and the sage between
// 0.87 and 0.99 s.
TEST_F(Duelists, OneThatPointsNowhereUsefulFiresInTheEnd) {
    for (const auto& [sage, patience] : {std::pair{false, 2.3}, {true, 0.88}}) {
        CampaignMirrorBossAI2D& boss = AddBoss(sage, {}, {1, 0});
        // Without gravity the boss hangs where it is put, so the useless 45 degree aim lasts until
        // patience runs out.
        Retune(GunOf(boss)).gravityScale = 0;
        boss.Object().SetRotation(45);
        EXPECT_NEAR(SecondsToShot(GunOf(boss)), patience + 0.05, 0.06);
        Bullet2D::CleanupAllActiveBullets();
        boss.Object().DestroyImmediately();
    }
}

TEST_F(Duelists, EveryGateDropsTheChargeAndOpensAgain) {
    CampaignMirrorBossAI2D& boss = AddBoss(false);
    Pin(GunOf(boss));
    Pin(player);
    // Each gate takes true to shut and false to open, whichever way round the call beneath it
    // works; SetGameplayReady and SetEnabled therefore get the inverse.
    const std::function<void(bool)> gates[] = {
        [&](bool shut) { boss.SetGameplayReady(!shut); },
        [&](bool shut) { boss.SetFiringSuppressed(shut); },
        [&](bool shut) { boss.SetEnabled(!shut); },
        [&](bool shut) { Application::Get().pauseChanged.Emit(shut); },
        [&](bool shut) { GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, shut); },
        // As at a level's start: readied while the game still stands.
        [&](bool shut) {
            boss.SetEnabled(!shut);
            boss.SetGameplayReady(!shut);
            GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, shut);
        },
    };
    for (const auto& gate : gates) {
        // The gate has to shut on a charge already under way. Shut any earlier, it would show only
        // that no new charge starts, not that a pending one is dropped.
        ASSERT_TRUE(RunUntil([&] { return boss.HasPendingChargedShot(); }));
        // Shots left from the round before would satisfy the ActiveCount checks below at once.
        Bullet2D::CleanupAllActiveBullets();
        gate(true);
        EXPECT_FALSE(RunUntil([] { return Bullet2D::ActiveCount() > 0; }, 3));
        EXPECT_FALSE(boss.HasPendingChargedShot());
        gate(false);
        EXPECT_TRUE(RunUntil([] { return Bullet2D::ActiveCount() > 0; }, 2));
    }
}

TEST_F(Duelists, ShootsAPickupThatItPointsAt) {
    CampaignMirrorBossAI2D& boss = AddBoss(false, {}, {0, 3});
    Retune(GunOf(boss)).gravityScale = 0;
    // The pickup hangs 0.2 above the boss's own height, while the player is three units lower and
    // off that line. The Ricochet charge turning up on the boss's gun is the proof that its shot
    // hit the pickup.
    BuildPickup(Ricochet, {-3, 3.2f}, {}, nullptr);
    EXPECT_TRUE(RunUntil([&] { return GunOf(boss).Weapon().Charges().Has(Ricochet); }, 2));
}

TEST_F(Duelists, TheThreatIsTheFirstToArriveAndAmongTiesTheClosest) {
    GunPlayer2D& gun = AddFloatingGun({0, 2});
    const DuelistSenses senses(gun);
    const Vec2 center = gun.Body().WorldCenterOfMass();
    // No frame runs in this test, so bullets stay exactly where they are spawned and pile up: each
    // scan sees all those placed before it.
    const auto threat = [&] { return senses.FindIncomingThreat(DuelistSenses::ThreatScan::Plain); };

    ShootLeft(center + Vec2{2, 0}, gun);
    ShootLeft(center + Vec2{-2, 0}, player);
    ShootLeft(center + Vec2{2, 1}, player);
    EXPECT_FALSE(threat()) << "its own, gone by, and wide";

    // Dead on the centre line there is no nearer side to dodge to, and the scan settles on down.
    ShootLeft(center + Vec2{5, 0}, player);
    EXPECT_VEC_NEAR(threat()->evadeDirection, Vec2::Down, 1e-4);
    ShootLeft(center + Vec2{3, 0.7f}, player);
    // The shots from 3 and 3.2 units arrive close enough together to count as a tie, and both beat
    // the one from 5. The tie goes to the one that passes nearer the centre, 0.3 against 0.7,
    // although it is the later of the two. It passes below, so the way out is up.
    const Bullet2D& closer = ShootLeft(center + Vec2{3.2f, -0.3f}, player);
    EXPECT_EQ(threat()->bullet, &closer);
    EXPECT_VEC_NEAR(threat()->evadeDirection, Vec2::Up, 1e-4);
}

TEST_F(Duelists, TheSageFiresOnlyToGetOutOfAShotsWay) {
    // Muzzle down, its recoil lifts it: away from a shot that passes below, but into one that passes above.
    for (const float shotHeight : {-0.5f, 0.7f}) {
        CampaignMirrorBossAI2D& boss = AddBoss(true, {}, {0, 0});
        GunPlayer2D& gun = GunOf(boss);
        Retune(gun).gravityScale = 0;
        gun.Health().SetInvincible(true);
        boss.Object().SetRotation(90);
        ShootLeft(gun.Body().WorldCenterOfMass() + Vec2{2.5f, shotHeight}, player);
        // A sage fires anyway after about 0.9 s without a useful aim. The 0.1 s window is far
        // shorter, so a shot inside it can only be an answer to the bullet.
        EXPECT_EQ(SecondsToShot(gun, 0.1) < Infinity, shotHeight < 0) << shotHeight;
        Bullet2D::CleanupAllActiveBullets();
        boss.Object().DestroyImmediately();
    }
}

TEST_F(Duelists, TheSageShootsDownAShotButNotAHeavyCoreThatWouldWinTheClash) {
    // Against the left wall, where its recoil would carry it out: it can only shoot back.
    Pin(player);
    // Three units above the boss's level, the player is out of its line of fire, so a shot within
    // the window is aimed at the bullet.
    player.Object().SetPosition({-4, 3});
    for (const auto behavior : {BulletBehavior2D::Standard, BulletBehavior2D::HeavyCore}) {
        CampaignMirrorBossAI2D& boss = AddBoss(true, {}, {-7.6f, 0});
        GunPlayer2D& gun = GunOf(boss);
        Retune(gun).gravityScale = 0;
        gun.Health().SetInvincible(true);
        ShootLeft(gun.Weapon().MuzzlePosition() + Vec2{2.5f, 0}, player, behavior);
        EXPECT_EQ(SecondsToShot(gun, 0.15) < Infinity, behavior == BulletBehavior2D::Standard);
        Bullet2D::CleanupAllActiveBullets();
        boss.Object().DestroyImmediately();
    }
}

// The lunge is charged to about 0.78, against 0.44 for a duelist with no attachments. The two
// waits at the end run one after the other, so they place the next charge between 0.8 and 1.1 s
// after the shot.
TEST_F(Duelists, ABayonetWithTractionLungesHardAndThenRests) {
    CampaignMirrorBossAI2D& boss = AddBoss(false, {Bayonet, Traction});
    Pin(GunOf(boss));
    Pin(player);
    ASSERT_LT(SecondsToShot(GunOf(boss)), 2);
    EXPECT_NEAR(Bullet2D::GetActiveBullet(0)->Shot().charge01, 0.78, 0.06);
    EXPECT_FALSE(RunUntil([&] { return boss.HasPendingChargedShot(); }, 0.8));
    EXPECT_TRUE(RunUntil([&] { return boss.HasPendingChargedShot(); }, 0.3));
}

TEST_F(Duelists, TheSagesPredictionMatchesThePhysicsAndStopsAtWalls) {
    RigidBody& body = AddGun({0, 0}).Body();
    body.velocity = {3, 2};
    RunSeconds(0.1);
    const Vec2 start = body.Position();
    // The prediction is taken before the body moves on, from the velocity it has at that moment,
    // and must land within 0.08 of where 0.8 s of real simulation carries it.
    const Vec2 predicted = SagePrediction::PredictedBodyDrift(body, body.velocity, 0.8f);
    RunSeconds(0.8);
    EXPECT_VEC_NEAR(body.Position() - start, predicted, 0.08);

    // Room is the gap between the player's left edge and the left wall, which stands at
    // -InnerHalfSize.x. A lead of -6 is more than that gap, so it is cut to 0.01 short of the
    // wall, while the vertical 1 passes through unchanged.
    const float room = player.TryGetActiveSolidColliderBounds()->Left() + InnerHalfSize.x;
    EXPECT_VEC_NEAR(SagePrediction::ConstrainLeadToMap(player.Body(), {-6, 1}), Vec2(0.01f - room, 1), 0.02);
    EXPECT_EQ(SagePrediction::PredictedLead(body, {-5, 0}, 0), Vec2::Zero);
}

} // namespace
} // namespace Wexmoral::TwoD
