/*
 * Tests the two enemies that close in by hopping instead of shooting: the Dagger, which dashes and
 * cuts, and the Grenade, which burns a fuse and explodes. Positions and velocities are overwritten
 * in mid-run to isolate one phase, so a speed or a loss of health seen afterwards can come only
 * from the dash, cut or blast in question. Several checks depend on gameplay time, which stands
 * still during a pause.
 */
#include "arena/mechanics/destructible_cover.h"
#include "arena/mechanics/piece_builders.h"
#include "campaign/enemies/enemy_test.h"
#include "feel/effects/death_grenade_explosion_vfx.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

using Hoppers = EnemyTest;

TEST_F(Hoppers, BothChaseFromTheFloorButOnlyTheDaggerHeedsSuppression) {
    Pin(player);
    for (const Kind kind : {Kind::Dagger, Kind::Grenade}) {
        CampaignEnemyAI2D& enemy = AddEnemy(kind, {6, FloorY + 0.2f});
        const auto arrived = [&] { return enemy.Object().Position().x < 0; };
        enemy.BeginEncounter();
        enemy.SetFiringSuppressed(true);
        // The enemy starts at x = 6 and has to cross the middle. Suppressed, the Grenade gets
        // there within 15 s and the Dagger does not; once released, the Dagger needs no more than
        // 4 s.
        EXPECT_EQ(RunUntil(arrived, 15), kind == Kind::Grenade);
        enemy.SetFiringSuppressed(false);
        EXPECT_TRUE(RunUntil(arrived, 4));
        EXPECT_EQ(Bullet2D::ActiveCount(), 0);
        enemy.Object().DestroyImmediately();
    }
}

TEST_F(Hoppers, AHopEarnsOneDashUnlessAPauseComesBetween) {
    Pin(player);
    for (const bool pause : {false, true}) {
        player.Object().SetPosition({-6, 3});
        CampaignEnemyAI2D& enemy = AddEnemy(Kind::Dagger, {4, FloorY + 0.2f});
        RigidBody& body = enemy.Gun().Body();
        RunSeconds(3);
        enemy.BeginEncounter();
        ASSERT_TRUE(RunUntil([&] { return body.velocity.y > 2; }, 2));
        EXPECT_LT(body.velocity.x, -4);
        RunSeconds(0.1);
        if (pause) GameplayTimeController2D::CancelPendingAttacks();

        // Lifted to mid-air and halted, the enemy keeps nothing of its hop, so leftward speed
        // above 1 must come from the dash. The hop earned that dash beforehand, and cancelling
        // pending attacks takes it away.
        enemy.Object().SetPosition({4, 3});
        body.Stop();
        EXPECT_EQ(RunUntil([&] { return body.velocity.x < -1; }, 0.7), !pause);
        body.Stop();
        RunSeconds(0.5);
        EXPECT_NEAR(body.velocity.x, 0, 0.01) << "no second dash";
        enemy.Object().DestroyImmediately();
    }
}

TEST_F(Hoppers, TheBladeCutsOnlyItsTargetAndCoverAndWaitsBetweenCuts) {
    GunPlayer2D& dagger = AddEnemy(Kind::Dagger).Gun();
    Retune(dagger).gravityScale = 0;
    // Both bodies are put back in place every frame, because contact would push them apart and end
    // the cutting early. The victim is switched off afterwards to leave the spot free for the next
    // one.
    const auto stab = [&](SceneObject& victim, double seconds) {
        for (const double end = Time::Now() + seconds; Time::Now() < end; RunFrames()) {
            victim.SetPose({0, 0}, 90);
            dagger.Object().SetPose({0.55f, 0}, 0);
            dagger.Body().Stop();
        }
        victim.SetActive(false);
    };

    GunPlayer2D& bystander = AddFloatingGun();
    stab(bystander.Object(), 0.3);
    EXPECT_TRUE(bystander.Health().HasShield());

    player.Health().ConfigureShield(false, false, false);
    // Nine health lets the player outlive the cuts. Two fit into 0.65 s, so 7 is left, and the
    // cover below loses the same 2 of its 9.
    player.Health().ConfigureMaxHealth(9, true);
    stab(player.Object(), 0.65);
    EXPECT_EQ(player.Health().CurrentHealth(), 7);

    SceneObject& block = SceneObject::CreateInactive("Cover");
    const DestructibleCover2D& cover = BuildCover(block, {1, 0.3f}, Color::White, 9);
    block.SetActive(true);
    stab(block, 0.65);
    EXPECT_EQ(cover.RemainingDurability(), 7);
}

TEST_F(Hoppers, AShotGrenadeBurnsThenHurtsEveryoneNearOnce) {
    CampaignEnemyAI2D& grenade = AddEnemy(Kind::Grenade, {-2, -0.1f});
    const Health2D& near = AddEnemy(Kind::Shotgun, {0, 2}, Size::ExtraLarge).Gun().Health();
    const Health2D& far = AddEnemy(Kind::Shotgun, {7, 0}).Gun().Health();
    for (GunPlayer2D* gun : GunPlayer2D::ActiveInstances()) Retune(*gun).gravityScale = 0;
    grenade.Object().SetRotation(90);
    player.FireForAI(0);
    player.Body().Stop();
    ASSERT_TRUE(RunUntil([&] { return grenade.IsGrenadeFuseActive(); }, 1));
    const double litAt = Time::Now();
    grenade.Gun().Body().Stop();

    // The two seconds of pause must neither burn the fuse nor count on the clock. If only the fuse
    // ran on, the time measured below would fall short of 1.15; if only the clock did, it would
    // exceed 2.
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, true);
    RunSeconds(2);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, false);
    ASSERT_TRUE(RunUntil([&] { return grenade.IsDead(); }));
    EXPECT_NEAR(Time::Since(litAt), 1.15, 0.025);
    EXPECT_TRUE(player.Health().IsDead()) << "no shield stops it";
    EXPECT_EQ(near.CurrentHealth(), 2);
    EXPECT_EQ(far.CurrentHealth(), 2);
    EXPECT_EQ(World::FindAll<DeathGrenadeExplosionVfx2D>().size(), 1u);
    RunSeconds(0.12);
    DrawPicture("grenade_blast");
}

TEST_F(Hoppers, AGrenadeThatDiesWithoutItsFuseExplodesAtOnceAndLightsTheNext) {
    Health2D& first = AddEnemy(Kind::Grenade, {5, 0}).Gun().Health();
    const CampaignEnemyAI2D& second = AddEnemy(Kind::Grenade, {7, 0});
    // With no delay on lethal damage, the first grenade dies inside TakeDamage. No frame runs
    // before the check, so its blast and the lighting of the second fuse, two units away, both
    // happen within that call.
    first.ConfigureLethalDamageDelay({});
    first.TakeDamage(1, Vec2::Up);
    EXPECT_TRUE(second.IsGrenadeFuseActive());
}

} // namespace
} // namespace Wexmoral::TwoD
