/*
 * Checks what each kind of damage does to a gun's shield, health and body, and which events it
 * raises. The fixture writes the events down as strings in the order they come, a number for the
 * health left and "died" for the death, so one comparison covers both content and order. A hit on
 * the shield is reported too, with the health unchanged, which is why a fresh gun's usual record
 * is "1", "0", "died". The last test needs no gun and covers the rules on which team may harm
 * which.
 */
#include "combat/combat_test.h"
#include "combat/fighter/combat_duel_filter.h"
#include "combat/fighter/damage_zone.h"
#include "combat/fighter/gun_breakable.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

using Events = std::vector<std::string>;

class HealthTest : public CombatTest {
protected:
    // The members below are initialised before this body runs, so the health and the event list
    // already exist here.
    HealthTest() {
        health.healthChanged.Connect(health, [this](int left) { events.push_back(std::to_string(left)); });
        health.died.Connect(health, [this](Health2D&, Vec2) { events.push_back("died"); });
    }

    GunPlayer2D& gun = AddFloatingGun();
    Health2D& health = gun.Health();
    Events events;
};

TEST_F(HealthTest, TheShieldTakesTheFirstHitAndTheSecondBreaksTheGun) {
    // One charge absorbs the whole 99, and the length of the direction does not count: the push is
    // 0.85 / 0.74, about 1.15, not three times that.
    health.TakeDamage(99, {3, 0});
    EXPECT_VEC_NEAR(gun.Body().velocity, (Vec2{0.85f / 0.74f, 0}), 1e-5);
    // A hit of 0 is not accepted: it adds no event and leaves the version alone, which ends at 2
    // for the two real hits.
    health.TakeDamage(0, Vec2::Right);
    health.TakeDamage(1, Vec2::Right);
    EXPECT_EQ(events, (Events{"1", "0", "died"}));
    EXPECT_EQ(health.AcceptedDamageVersion(), 2u);
    EXPECT_FALSE(gun.bodyRenderer->Enabled());
    EXPECT_FALSE(gun.TryGetActiveSolidColliderBounds());

    // The reference turns false once the piece is destroyed, so it can be tested after the three
    // seconds without looking the piece up again.
    const Ref<SceneObject> piece = gun.Object().FindChild("GunPiece2D_4");
    RunSeconds(1);
    EXPECT_GT(piece->Position().x, 1);
    EXPECT_VEC_NEAR(piece->WorldScale(), Vec2::Splat(1.25f), 1e-4);
    RunSeconds(2);
    EXPECT_FALSE(piece);
}

TEST_F(HealthTest, ABrokenGunsPiecesKeepTheirOwnTintsAndItsSetUpIsFrozen) {
    auto& breakable = *gun.Object().Get<GunBreakable2D>();
    const SpritePtr sprite = Sprite::Load("art/fighter/GunPiece_0");
    // The empty second sprite still counts towards the four but makes no piece. The influence of
    // 1.6 is clamped to 1, and the fourth piece, with no entry in either list, gets no tint
    // property at all.
    breakable.ConfigurePieceSprites({sprite, nullptr, sprite, sprite}, {1.6f, 0.4f, 0.25f}, {false, false, true});
    breakable.Break(Vec2::Zero);
    // After the break both the setters and a second break are ignored, so the count stays 4, the
    // scale stays 1 and no further pieces appear.
    breakable.ConfigurePieceSprites({});
    breakable.ConfigurePieceVisualScale(3);
    breakable.Break(Vec2::Right);
    EXPECT_EQ(breakable.ConfiguredPieceSpriteCount(), 4);
    EXPECT_FLOAT_EQ(breakable.PieceVisualScaleMultiplier(), 1);
    EXPECT_FALSE(gun.bodyRenderer->Enabled());

    std::vector<std::string> pieces;
    for (const SceneObject* child : gun.Object().Children()) {
        if (child->Name().starts_with("GunPiece2D_")) pieces.push_back(child->Name());
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"GunPiece2D_0", "GunPiece2D_2", "GunPiece2D_3"}));

    const auto properties = [&](int index) -> const PropertyBlock& {
        return gun.Object().FindChild(fmt::format("GunPiece2D_{}", index))->Get<SpriteRenderer>()->properties;
    };
    EXPECT_FLOAT_EQ(properties(0).GetFloat("_BodyTintInfluence"), 1);
    EXPECT_FLOAT_EQ(properties(0).GetFloat("_WhiteTintOnly"), 0);
    EXPECT_FLOAT_EQ(properties(2).GetFloat("_BodyTintInfluence"), 0.25f);
    EXPECT_FLOAT_EQ(properties(2).GetFloat("_WhiteTintOnly"), 1);
    EXPECT_EQ(properties(3).Find("_BodyTintInfluence"), nullptr);

    // With no direction to the blow, the pieces still scatter.
    const Ref<SceneObject> piece = gun.Object().FindChild("GunPiece2D_0");
    RunSeconds(0.5);
    EXPECT_GT(Distance(piece->Position(), gun.Object().Position()), 0.5f);
}

TEST_F(HealthTest, TwoShotsFromARealGunKill) {
    GunPlayer2D& shooter = AddFloatingGun({-2, 0});
    for (int shot = 0; shot < 2; ++shot) {
        // Recoil and the hit move both guns, so each is put back in line before every shot, or the
        // second could miss.
        for (auto [body, x] : {std::pair{&shooter.Body(), -2.0f}, {&gun.Body(), 0.0f}}) {
            body->Stop();
            body->SetPosition({x, 0});
            body->SetRotation(0);
        }
        PressFire(shooter);
        RunSeconds(2);
    }
    EXPECT_EQ(events, (Events{"1", "0", "died"}));
}

TEST_F(HealthTest, AnEmptyShieldRechargesQuietly) {
    // A multiplier of 0 does not make the recharge instant: it still takes between 3.7 and 3.8 s.
    // Its end raises no event, so only the hit is on record.
    health.ConfigureShieldRechargeMultiplier(0);
    health.TakeMeleeDamage(1, Vec2::Up);
    RunSeconds(3.7);
    EXPECT_FALSE(health.HasShield());
    RunSeconds(0.1);
    EXPECT_TRUE(health.HasShield());
    EXPECT_EQ(events.size(), 1u);

    health.ConfigureShield(false, false, false);
    RunSeconds(4);
    EXPECT_FALSE(health.HasShield());
}

TEST_F(HealthTest, AHeavyCoreTakesBothChargesAndDirectDamageNone) {
    health.ConfigureMaxHealth(2, true);
    health.UpgradeShield();
    // Direct damage goes past the shield, taking health from 2 to 1 and leaving both charges. The
    // heavy core then empties both charges at once and leaves that last point of health.
    health.TakeDirectDamage(1, Vec2::Up);
    EXPECT_EQ(health.ShieldCharges(), 2);
    gun.Body().Stop();

    EXPECT_TRUE(health.TryTakeHeavyCoreDamage(1, Vec2::Left, gun.Body().WorldCenterOfMass()));
    EXPECT_EQ(health.ShieldCharges(), 0);
    EXPECT_EQ(health.CurrentHealth(), 1);
    EXPECT_NEAR(gun.Body().velocity.x, -4.8f / 0.74f, 1e-4);
}

TEST_F(HealthTest, ADeferredDeathWaitsToBeCompleted) {
    // Returning true from the callback puts the death off: the health drops to 0 and is reported,
    // but "died" waits. Completing it before there is a death to complete does nothing, further
    // damage is refused meanwhile, and a second completion raises nothing more.
    health.ConfigureLethalDamageDelay([](Vec2) { return true; });
    health.CompleteDeferredDeath(Vec2::Up);
    health.TakeDirectDamage(1, Vec2::Up);
    EXPECT_FALSE(health.TryTakeMeleeDamage(1, Vec2::Up, {}));
    EXPECT_EQ(events, Events{"0"});
    health.CompleteDeferredDeath(Vec2::Up);
    health.CompleteDeferredDeath(Vec2::Up);
    EXPECT_EQ(events, (Events{"0", "died"}));
}

TEST_F(HealthTest, ABladeClashHandsItsEventsToTheCaller) {
    Health2D::Notifications held;
    // The damage takes effect at once, while its events are only collected. Nobody hears of the
    // death until the caller runs them, in order.
    health.TakeBladeClashDamage(Vec2::Up, {}, held);
    EXPECT_TRUE(health.IsDead());
    EXPECT_TRUE(events.empty());
    for (const auto& raise : held) raise();
    EXPECT_EQ(events, (Events{"0", "died"}));
}

TEST_F(HealthTest, AShotIsClaimedOnceUntilAReset) {
    const SceneObject* shooter = &SceneObject::Create("Shooter");
    EXPECT_TRUE(health.TryClaimShotDamage(shooter, 7));
    EXPECT_FALSE(health.TryClaimShotDamage(shooter, 7));
    EXPECT_TRUE(health.TryClaimShotDamage(&gun.Object(), 7));
    // A shot numbered 0 is never held as claimed, so it may hurt any number of times. Other shots
    // are told apart by shooter and number together.
    EXPECT_TRUE(health.TryClaimShotDamage(shooter, 0) && health.TryClaimShotDamage(shooter, 0));
    health.ResetHealth();
    EXPECT_TRUE(health.TryClaimShotDamage(shooter, 7));
}

TEST_F(HealthTest, ADamageZoneHurtsEachPartThatEnters) {
    SceneObject& zone = SceneObject::Create("Zone");
    zone.Add<CircleCollider>(2.0f, true);
    zone.Add<DamageZone2D>();
    // The gun gets two hits out of one zone within three frames, as more than one of its parts
    // enters, so the shield does not save it.
    RunFrames(3);
    EXPECT_EQ(events, (Events{"1", "0", "died"}));
}

TEST(CombatTeamTest, TheDuelFilterNarrowsWhoMayHarmWhom) {
    CombatDuelFilter2D::Clear();
    EXPECT_FALSE(CombatTeam2D::CanHarm(101, 101));
    EXPECT_TRUE(CombatTeam2D::CanHarm(0, 0));
    EXPECT_TRUE(CombatTeam2D::CanHarm(100, 102));

    // Four pairs fit. A team paired with itself and a pair with team 0 take up no place, so {5, 6}
    // is the fourth and {7, 8} is dropped. The order within a pair does not matter, and team 0
    // stays outside the filter.
    CombatDuelFilter2D::SetPairs({{5, 5}, {0, 1}, {100, 101}, {1, 2}, {3, 4}, {5, 6}, {7, 8}});
    EXPECT_TRUE(CombatTeam2D::CanHarm(101, 100));
    EXPECT_TRUE(CombatTeam2D::CanHarm(5, 6));
    EXPECT_TRUE(CombatTeam2D::CanHarm(0, 102));
    EXPECT_FALSE(CombatTeam2D::CanHarm(100, 102));
    EXPECT_FALSE(CombatTeam2D::CanHarm(7, 8)) << "a fifth pair";

    // A list without one usable pair still switches the filter on, and then teams such as 100 and
    // 101 cannot harm each other.
    CombatDuelFilter2D::SetPairs({{5, 5}});
    EXPECT_FALSE(CombatTeam2D::CanHarm(100, 101));
    // The filter is shared by the whole process, so it must not be left set for the tests that
    // follow.
    CombatDuelFilter2D::Clear();
}

} // namespace
} // namespace Wexmoral::TwoD
