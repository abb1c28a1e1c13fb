/*
 * Times the gun-carrying enemies: how long until the first shot, how long between shots, and what
 * holds fire or restarts the wait. Timing tests pin both sides, so the aim stays as set and
 * SecondsToShot measures the enemy's own schedule. Calls run in a fixed order: facing or opening
 * shot is prepared first, then BeginEncounter starts the clock. A parameterised test also has one
 * enemy of each listed kind fight a passive player to the first hit, and then has it shot dead.
 */
#include "campaign/enemies/behaviors/shooter_profile.h"
#include "campaign/enemies/campaign_elite_shotgun_ai.h"
#include "campaign/enemies/enemy_test.h"
#include "combat/attachments/pickup_template.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

class Shooters : public EnemyTest {
protected:
    /// It cannot move, and the player cannot be hit.
    CampaignEnemyAI2D& AddPinned(Kind kind, bool facesPlayer = true) {
        CampaignEnemyAI2D& enemy = AddEnemy(kind);
        enemy.SetTournamentSpawnFacing(facesPlayer);
        Pin(enemy.Gun());
        Pin(player);
        return enemy;
    }

    // The elite part is a second component on an object that already has its CampaignEnemyAI2D, so
    // AddEnemy or AddPinned has to come first.
    static CampaignEliteShotgunAI2D& Promote(CampaignEnemyAI2D& enemy, std::vector<PowerupType2D> attachments,
                                             bool pickups = false) {
        auto& elite = enemy.Object().Add<CampaignEliteShotgunAI2D>();
        elite.ConfigureEliteBallistic(attachments, pickups);
        return elite;
    }
};

class EveryEnemy : public EnemyTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryEnemy, HurtsAPlayerWhoDoesNothingAndCanBeShotDead) {
    // The fixture's player normally floats. Here it gets the shipped gravity, so the enemy must
    // find it wherever it falls.
    Retune(player).gravityScale = TwoDTuning::Shipped()->gravityScale;
    CampaignEnemyAI2D& enemy = AddEnemy(GetParam(), {1, 0});
    enemy.BeginEncounter();
    const double start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return PlayerWasHit(); }, 240));
    RecordProperty("secondsToFirstHit", RoundToInt(Time::Since(start)));
    DrawPicture(fmt::format("fight_{}", static_cast<int>(GetParam())));

    enemy.SetFiringSuppressed(true);
    player.Object().SetActive(false);
    Retune(enemy.Gun()).gravityScale = 0;
    GunPlayer2D& hunter = AddFloatingGun();
    // Six shots, one second apart, are the most a kind may need. Recoil and hits move both guns,
    // so each round puts them back in line and stops them before firing.
    for (int shot = 0; shot < 6 && !enemy.IsDead(); ++shot) {
        enemy.Object().SetPose({2, 0}, 90);
        hunter.Object().SetPose({0, -0.15f}, 0);
        enemy.Gun().Body().Stop();
        hunter.Body().Stop();
        hunter.FireForAI(0);
        RunSeconds(1);
    }
    EXPECT_TRUE(enemy.IsDead());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryEnemy,
                         ::testing::Values(Kind::TinyPistol, Kind::Shotgun, Kind::Laser, Kind::Repulsor,
                                           Kind::HeavyCore, Kind::Dagger, Kind::Turret));

TEST_F(Shooters, ArchetypesKeepEachWeaponsIntervalAndDifficultyShortensIt) {
    for (const auto& [kind, interval] : {std::pair{Kind::Shotgun, 1.3f},
                                         {Kind::Laser, 3.15f},
                                         {Kind::Repulsor, 2.25f},
                                         {Kind::HeavyCore, 2.85f},
                                         {Kind::TinyPistol, 1.65f}})
        EXPECT_EQ(ShooterProfile::Of(kind, ArchetypeOf(kind).get()).fireInterval, interval);

    // Only the extremes of the random interval are checked. If the draws are spread evenly over
    // the 0.33 s range, 500 of them are all but certain to come within 0.01 of both ends. At
    // difficulty 1.2 even the longest, 2.56 s, is well below the Laser archetype's 3.15 s.
    float shortest = Infinity, longest = 0;
    for (int i = 0; i < 500; ++i) {
        const float interval = ShooterProfile::Of(Kind::Laser).RandomizedFireInterval(1.2f);
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
    }
    EXPECT_NEAR(shortest, 2.23, 0.01);
    EXPECT_NEAR(longest, 2.56, 0.01);
}

// The first shot comes 0.645 to 0.875 s into the encounter whichever way the enemy faces. Facing
// matters from the second on: a HeavyCore turned away takes 3.49 to 3.97 s, against at most 2.49 s
// when it faces the player. The TinyPistol fires again within 1.72 s although it faces away.
TEST_F(Shooters, OpeningShotIsBlindAndOnlyThePistolStaysSo) {
    const struct {
        Kind kind;
        bool facesPlayer;
        float soonest, latest;
    } cases[] = {{Kind::TinyPistol, false, 1.1f, 1.72f},
                 {Kind::HeavyCore, true, 2.14f, 2.49f},
                 {Kind::HeavyCore, false, 3.49f, 3.97f}};
    for (const auto& c : cases) {
        CampaignEnemyAI2D& enemy = AddPinned(c.kind, c.facesPlayer);
        EXPECT_EQ(SecondsToShot(enemy.Gun(), 2), Infinity) << "not before the encounter";
        enemy.BeginEncounter();
        EXPECT_NEAR(SecondsToShot(enemy.Gun()), 0.76, 0.115);
        const float second = SecondsToShot(enemy.Gun());
        EXPECT_GE(second, c.soonest);
        EXPECT_LE(second, c.latest);
        enemy.Object().DestroyImmediately();
    }
}

TEST_F(Shooters, APauseRestartsTheShotgunsPump) {
    CampaignEnemyAI2D& enemy = AddPinned(Kind::Shotgun);
    const SceneObject& pump = enemy.Gun().GetStructuralCollider("ShotgunPump")->Object();
    enemy.PrepareOpeningShot(true);
    enemy.BeginEncounter();
    RunSeconds(0.28);
    // After 0.28 s the pump is drawn back by 0.115. The pause returns it to 0, and the shot then
    // takes the full 0.6 s again, not the 0.32 s that were left.
    EXPECT_NEAR(pump.LocalPosition().x, 0.115, 1e-4);

    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, true);
    RunSeconds(1);
    EXPECT_EQ(pump.LocalPosition().x, 0);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, false);
    EXPECT_NEAR(SecondsToShot(enemy.Gun()), 0.6, 0.025);
    EXPECT_EQ(Bullet2D::ActiveCount(), 3);
}

TEST_F(Shooters, SuppressionRetargetingAndADeadTargetHoldFire) {
    CampaignEnemyAI2D& enemy = AddPinned(Kind::TinyPistol);
    // The rival stands to the right of the enemy at (4, 0) and the player to its left, so changing
    // targets forces a turn, which the mirroring check picks up.
    GunPlayer2D& rival = AddFloatingGun({7, 3});
    Pin(rival);
    enemy.PrepareOpeningShot(true);
    enemy.BeginEncounter();
    enemy.SetTournamentTarget(&rival, true);
    EXPECT_FALSE(enemy.Gun().VisualMirrored());
    EXPECT_LT(SecondsToShot(enemy.Gun()), 0.02) << "the opening shot keeps its time";

    enemy.SetFiringSuppressed(true);
    // Three seconds outlast the pistol's 1.65 s interval, so the next shot is already due when
    // suppression ends. Only a short delay of about 0.13 s remains, and the same delay applies
    // after the switch to a living target below.
    RunSeconds(3);
    enemy.SetFiringSuppressed(false);
    EXPECT_NEAR(SecondsToShot(enemy.Gun()), 0.13, 0.015);

    rival.Health().TakeDirectDamage(1, Vec2::Up);
    EXPECT_EQ(SecondsToShot(enemy.Gun()), Infinity);
    enemy.SetTournamentTarget(&player, false);
    EXPECT_NEAR(SecondsToShot(enemy.Gun()), 0.13, 0.015);
}

TEST_F(Shooters, TheEliteKeepsItsNinePelletsForGood) {
    CampaignEnemyAI2D& enemy = AddPinned(Kind::EliteShotgun);
    Promote(enemy, {});
    enemy.BeginEncounter();
    for (int volley = 1; volley <= 25; ++volley) {
        // Clearing first makes the count below that of one volley. An ordinary Shotgun fires 3
        // pellets, so an elite whose nine were a limited supply would give itself away within 25
        // volleys.
        Bullet2D::CleanupAllActiveBullets();
        ASSERT_LT(SecondsToShot(enemy.Gun()), Infinity);
        ASSERT_EQ(Bullet2D::ActiveCount(), 9) << "volley " << volley;
    }
}

TEST_F(Shooters, TheEliteShootsAPickupInPlainSightAndSwapsToIt) {
    CampaignEnemyAI2D& enemy = AddEnemy(Kind::EliteShotgun, {6, 2});
    Retune(enemy.Gun()).gravityScale = 0;
    enemy.SetTournamentSpawnFacing(true);
    // Of the three attachments Ricochet becomes the active ballistic type, and with it the gun
    // fires 3 projectiles. The later rise to 9 therefore shows that the swap reached the weapon as
    // well as the elite component.
    const auto& elite = Promote(enemy, {PowerupType2D::Bayonet, PowerupType2D::Ricochet, PowerupType2D::Laser}, true);
    EXPECT_EQ(elite.ActiveBallisticType(), PowerupType2D::Ricochet);
    EXPECT_EQ(enemy.Gun().Weapon().ActiveShotgunProjectileCount(), 3);

    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetPosition({4, 2});
    wall.Add<BoxCollider>();
    PickupSettings floating;
    floating.fallGravityScale = 0;
    BuildPickup(PowerupType2D::Shotgun, {2.5f, 2.1f}, floating, nullptr).Object().Get<RigidBody>()->Stop();
    // The wall at x = 4 stands between the elite at 6 and the pickup at 2.5. BeginEncounter is not
    // called in this test, so the player draws no fire and any shot would be at the pickup.
    EXPECT_EQ(SecondsToShot(enemy.Gun(), 1), Infinity);

    wall.Destroy();
    ASSERT_TRUE(RunUntil([&] { return elite.ActiveBallisticType() == PowerupType2D::Shotgun; }, 4));
    EXPECT_EQ(enemy.Gun().Weapon().ActiveShotgunProjectileCount(), 9);
}

} // namespace
} // namespace Wexmoral::TwoD
