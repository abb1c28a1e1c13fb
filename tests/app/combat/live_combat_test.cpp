/*
 * Plays real matches and a campaign level, and checks where pickups and bullets end up. The
 * LiveCombat tests run twice, as desktop and as phone, from a two-player match set up in SetUp,
 * and compare positions with the bounds that the arena walls report. The touch test instead loads
 * the campaign itself and drives it with posted finger touches.
 */
#include "arena/bounds/arena_shrink.h"
#include "campaign/director/campaign_manager.h"
#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_pickup.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/projectiles/bullet.h"
#include "combat/projectiles/projectile_template.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/screen.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

/// Shots and pickups in the game's own arena, on a desktop and on a phone.
class LiveCombat : public VersusTest, public testing::WithParamInterface<bool> {
protected:
    // The switch to the phone comes before StartMatch, so the match is already built for that
    // platform. The high health keeps both guns in play through long exchanges of fire.
    void SetUp() override {
        VersusTest::SetUp();
        if (GetParam()) SwitchToPhone();
        StartMatch(2);
        for (const int player : {0, 1}) Gun(player).Health().ConfigureMaxHealth(1000, true);
    }

    static ArenaShrink2D& Walls() { return *Ref(World::FindFirst<ArenaShrink2D>()); }
};

INSTANTIATE_TEST_SUITE_P(, LiveCombat, testing::Bool(), [](const auto& it) { return it.param ? "Phone" : "Desktop"; });

TEST_P(LiveCombat, PickupsFallIntoTheArenaAndStayInsideClosingWalls) {
    // Guns that took pickups would lower the count that the checks below rely on.
    for (const int player : {0, 1}) Gun(player).Object().Get<PowerupInventory2D>()->SetPowerupPickupEnabled(false);
    PowerupSpawner2D& spawner = *World::FindFirst<PowerupSpawner2D>();
    spawner.maxActive = 10;
    // Equal limits make the delay a fixed 0.1 seconds, so nine seconds leave ample time for the
    // four pickups required below, with at most ten active.
    spawner.spawnMinDelay = spawner.spawnMaxDelay = 0.1f;
    RunSeconds(9);
    const auto countOutside = [](const Rect& bounds) {
        return std::ranges::count_if(World::FindAll<PowerupPickup2D>(), [&](const PowerupPickup2D* pickup) {
            return !bounds.Contains(pickup->Object().Position());
        });
    };
    ASSERT_GE(World::FindAll<PowerupPickup2D>().size(), 4u);
    EXPECT_EQ(countOutside(Walls().CurrentBounds()), 0);

    Walls().RequestWidthScale(ArenaShrink2D::MinimumWidthScale, 0, 1);
    // Some pickup must lie outside the final bounds before the walls move; otherwise the last
    // check would pass without any pickup having been pushed in.
    ASSERT_GT(countOutside(Walls().TargetBounds()), 0);
    RunSeconds(2.5);
    // An empty arena would also count zero pickups outside, so at least one has to survive the
    // closing.
    EXPECT_FALSE(World::FindAll<PowerupPickup2D>().empty());
    EXPECT_EQ(countOutside(Walls().CurrentBounds()), 0);
}

TEST_P(LiveCombat, NoShotLeavesTheArenaWhateverIsMounted) {
    // Taken once, before any shot, with a margin of Vec2::One so that a bullet touching a wall
    // does not count as having left.
    const Rect arena = Walls().CurrentBounds().Expanded(Vec2::One);
    int shots = 0;
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        for (int frame = 0; frame < 300; ++frame) {
            for (const int player : {0, 1}) {
                // Applied again at frames 0, 100 and 200, so that each kind is mounted afresh
                // during its 300 frames.
                if (frame % 100 == 0) Gun(player).Object().Get<PowerupInventory2D>()->Apply(kind.type);
                // The argument cycles through 0, 0.5 and 1: frame 10 gives 10 % 3 / 2 = 0.5, frame
                // 20 gives 1 and frame 30 gives 0 again.
                if (frame % 10 == 0) shots += Gun(player).FireForAI(frame % 3 / 2.0f);
            }
            RunFrames();
            for (const Bullet2D* bullet : Bullet2D::ActiveBullets())
                ASSERT_TRUE(arena.Contains(bullet->Position())) << static_cast<int>(kind.type);
        }
    }
    // Without this, guns that hardly fired would pass the bounds check for lack of bullets.
    EXPECT_GT(shots, 100);
}

using TouchParry = VersusTest;

TEST_F(TouchParry, ASecondFingerParriesInTheCampaign) {
    SwitchToPhone();
    Core::GameConfig::SetMode(Core::GameMode::Campaign);
    Core::GameConfig::SetPlayerCount(1);
    LoadScene(Core::ArenaSceneName);
    const CampaignManager2D& director = *World::FindFirst<CampaignManager2D>();
    ASSERT_TRUE(RunUntil([&] { return director.AwaitingStartInput(); }));
    RunSeconds(1);
    // Finger 1 starts the level and is never lifted, so the touch with id 2 further down really is
    // a second finger.
    Input::Get().PostTouchBegin(1, Screen::Size() * 0.3f);
    RunSeconds(0.3);
    ASSERT_EQ(director.FlowState(), CampaignFlowState::Playing);

    SceneObject& player = director.CurrentPlayer()->Object();
    // The shot starts 0.7 above the player and flies down at speed 4, so it needs under 0.2
    // seconds to arrive; the parry touch has to follow at once.
    const Ref shot = Bullet2D::Spawn({.direction = Vec2::Down, .speed = 4, .sourceTemplate = BuildProjectile},
                                     player.Position() + Vec2::Up * 0.7f);
    Input::Get().PostTouchBegin(2, Screen::Size() * 0.4f);
    RunFrames(3);
    ASSERT_TRUE(shot);
    // A parry shows in two ways: the shot now belongs to the player, and it flies up instead of
    // down.
    EXPECT_EQ(shot->Owner(), &player);
    EXPECT_GT(shot->Direction().y, 0);
}

} // namespace
} // namespace Wexmoral::TwoD
