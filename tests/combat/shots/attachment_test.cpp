/*
 * Checks how attachments are numbered, mounted, pushed off, used up and shot away, and how blades
 * and parries work. Tests apply kinds through the gun's inventory and compare what is mounted
 * afterwards, slot by slot. Bullets from the blue gun are aimed at one part at a time, so the
 * shield, the mounts and the durability show which part took the hit. Blade clashes are tested
 * both between moving guns and by direct calls, where contacts and cooldowns can be stepped
 * through exactly.
 */
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/melee_blade.h"
#include "combat/fighter/player_input.h"
#include "combat/shots/shots_test.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

class AttachmentTest : public ShotsTest {
protected:
    // Lists the kinds by slot, optic, underbarrel, then magazine, and skips empty slots. Expected
    // lists must follow that order, whatever the order of mounting.
    std::vector<PowerupType2D> Mounted() const {
        std::vector<PowerupType2D> types;
        for (const auto slot : {AttachmentSlot2D::Optic, AttachmentSlot2D::Underbarrel, AttachmentSlot2D::Magazine}) {
            if (const auto type = inventory.GetMountedPowerup(slot)) types.push_back(*type);
        }
        return types;
    }

    void Hit(Vec2 from, Vec2 direction, Behavior behavior = Behavior::Standard) {
        const auto bullet = Shoot(*blue, from, direction, behavior);
        // The bullet's handle turns false when the bullet is gone. A failed assertion here leaves
        // only this helper, so the calling test carries on.
        ASSERT_TRUE(RunUntil([&] { return !bullet; }, 1));
    }

    GunPlayer2D& gun = Gun(1, {});
    PowerupInventory2D& inventory = Inventory(gun);
};

TEST(AttachmentKindsTest, TheLoadoutAndCombatNumberTheKindsApart) {
    using Saved = Core::CampaignAttachmentType;
    struct Case {
        int saved, combat;
    };
    // Where the two numberings differ, and the numbers that only one of them has.
    for (const auto [saved, combat] : {Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{14, 14}}) {
        EXPECT_EQ(AttachmentKinds::TryConvertCampaignAttachment(Saved{saved}), PowerupType2D{combat});
        EXPECT_EQ(AttachmentKinds::TryConvertPowerupToCampaignAttachment(PowerupType2D{combat}), Saved{saved});
    }
    for (const int saved : {-1, 3, 8, 15}) EXPECT_FALSE(AttachmentKinds::TryConvertCampaignAttachment(Saved{saved}));
    for (const int combat : {1, 8, 15})
        EXPECT_FALSE(AttachmentKinds::TryConvertPowerupToCampaignAttachment(PowerupType2D{combat}));

    // The trip there and back must return every kind that has a collider, so a new one that is
    // missing from either conversion fails here.
    for (const AttachmentColliderProfile2D& kind : AttachmentColliderProfiles2D::All()) {
        const auto saved = AttachmentKinds::TryConvertPowerupToCampaignAttachment(kind.type);
        ASSERT_TRUE(saved);
        EXPECT_EQ(AttachmentKinds::TryConvertCampaignAttachment(*saved), kind.type);
    }
}

TEST_F(AttachmentTest, NewcomersPushOffTheirSlotsKindAndTheirConflicts) {
    const struct {
        std::vector<PowerupType2D> applied, kept;
    } cases[] = {
        {{Repulsor, HeavyCore, Laser}, {Laser, HeavyCore}},
        {{Ricochet, Shotgun, Laser}, {Laser, Shotgun}},
        {{Laser, Echo}, {Echo}},
        {{Echo, Fragmentation, Repulsor}, {Repulsor}},
        {{Laser, Bayonet, Afterburn}, {Bayonet, Afterburn}},
        {{AdvancedShield, RapidFire, Traction}, {Traction, RapidFire}},
    };
    // In every case the last kind applied stays, and it is the earlier ones that give way.
    for (const auto& [applied, kept] : cases) {
        inventory.ResetForRound();
        for (const PowerupType2D type : applied) inventory.Apply(type);
        EXPECT_EQ(Mounted(), kept);
        // This matters for the last case, where Traction pushes off the shield module and the gun
        // must lose the module's effect with it.
        EXPECT_FALSE(gun.Health().HasAdvancedShieldModule());
        // Uses must be left exactly for the kinds still mounted, so a kind that is pushed off
        // loses its uses too. The bayonet has none even while mounted, as it wears out by
        // durability.
        for (const PowerupType2D type : applied)
            EXPECT_EQ(gun.Weapon().GetRemainingUses(type) > 0, type != Bayonet && std::ranges::count(kept, type) > 0);
    }
    // No time passes inside the loop, so the piece dropped in the first case is still about. It
    // clears itself away within 1.5 s.
    EXPECT_TRUE(World::Find("DroppedPlugin_Repulsor"));
    RunSeconds(1.5);
    EXPECT_FALSE(World::Find("DroppedPlugin_Repulsor"));
}

TEST_F(AttachmentTest, TheGateTheFilterAndMissingArtRefuse) {
    inventory.Apply(Shotgun);
    inventory.SetPowerupPickupFilter(std::array{Echo}, true);
    inventory.Apply(Laser);
    EXPECT_EQ(Mounted(), std::vector{Shotgun});
    // Echo and Shotgun can be mounted together, as a later test does, but under this filter the
    // accepted kind replaces what was there, and the old one leaves no dropped piece.
    inventory.Apply(Echo);
    EXPECT_EQ(Mounted(), std::vector{Echo});
    EXPECT_FALSE(World::Find("DroppedPlugin_Shotgun"));

    inventory.attachmentSprites.erase(Laser);
    // Laser has lost its sprite and 8 is no kind that can be mounted, so each is refused with one
    // log entry. The rest of the list still goes on, and Echo stays.
    inventory.ApplyInitialCampaignLoadout(std::array{Laser, PowerupType2D{8}, Bayonet});
    EXPECT_EQ(TakeLogged("Refusing to mutate the loadout"), 2);
    EXPECT_EQ(Mounted(), (std::vector{Echo, Bayonet}));

    EXPECT_FALSE(inventory.TryGrantLimited(Shotgun, 3));
    // Limited grants do not go by the filter, which lists only Echo, and a repeated grant adds up:
    // 3 + 2 = 5.
    EXPECT_TRUE(inventory.TryGrantLimited(Ricochet, 3) && inventory.TryGrantLimited(Ricochet, 2));
    EXPECT_EQ(gun.Weapon().GetRemainingUses(Ricochet), 5);

    // Closing the gate also strips what is already mounted, as the list is empty afterwards.
    inventory.SetCanReceivePowerups(false);
    inventory.Apply(Echo);
    EXPECT_TRUE(Mounted().empty());
}

TEST_F(AttachmentTest, ASpentMagazineFallsOffAndTheGripIsPlainAgain) {
    ASSERT_TRUE(inventory.TryGrantLimited(HeavyCore, 1));
    EXPECT_EQ(gun.gripRenderer->sprite->name, "GunGrip_HeavyCore");
    // The single use goes with this shot, and the magazine drops in the same call, without a frame
    // in between.
    ASSERT_TRUE(gun.FireForAI(0));
    EXPECT_TRUE(Mounted().empty());
    EXPECT_EQ(gun.gripRenderer->sprite->name, "GunGrip_Base");
    EXPECT_TRUE(World::Find("DroppedPlugin_HeavyCore"));
}

TEST_F(AttachmentTest, MountsMirrorWithTheGunAndLeaveItsMassAlone) {
    const float inertia = gun.Body().Inertia();
    inventory.Apply(Shotgun);
    const Collider& hull = inventory.GetMountedAttachment(Shotgun)->Hitbox();
    // This has to be a copy taken before the turn. The gun stands at x = 0, so mirroring must swap
    // the edges: the new left is minus the old right.
    const Rect before = hull.Bounds();
    gun.SetVisualMirrored(true);
    RunFrames(2);
    EXPECT_GT(before.Right(), 0.5f);
    EXPECT_NEAR(hull.Bounds().Left(), -before.Right(), 1e-4);
    EXPECT_NEAR(gun.Body().Inertia(), inertia, 1e-5);
}

TEST_F(AttachmentTest, TheTractionJetReachesWithTheChargeAndItsDetachPulseStaysBehind) {
    inventory.Apply(Traction);
    const auto jet = [](int index) -> const LineRenderer& {
        return *World::Find(fmt::format("TractionJet_{}", index))->Get<LineRenderer>();
    };
    // An aim of no direction jets to the left, at 0.7 of its reach in the first frame, with the colours as given.
    for (const float charge : {0.0f, 1.0f}) {
        inventory.PlayTractionShotFeedback(Vec2::Zero, charge);
        // The reach grows from 0.85 to 1.65 with the charge, so the first frame shows 0.595
        // without any charge and 1.155 with a full one.
        EXPECT_VEC_NEAR(jet(0).points[1] - jet(0).points[0], (Vec2{-0.7f * (0.85f + 0.8f * charge), 0}), 1e-4);
        // A shot leaves the third jet dark, while the detach pulse below lights all four.
        EXPECT_FALSE(jet(2).Enabled());
    }
    EXPECT_EQ(jet(1).material->GetFloat("_Intensity"), 1);

    // The place is noted before the detach, since the mounted module is gone after it. The gun
    // then moves 3 units away, so jets that followed it would be far from this point.
    const Vec2 module = inventory.GetMountedAttachment(Traction)->Renderer().WorldBounds().Center();
    inventory.DetachAttachment(Traction, Vec2::Down, true);
    gun.Body().SetPosition({3, 0});
    RunFrames(3);
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(jet(index).Enabled());
        EXPECT_LT(Distance(jet(index).points[0], module), 0.2f);
    }
}

TEST_F(AttachmentTest, AttachmentsTakeHitsForTheGun) {
    inventory.ApplyInitialCampaignLoadout(std::array{Bayonet, Echo, Ricochet});
    const float bladeY = inventory.GetMountedAttachment(Bayonet)->Hitbox().Bounds().Center().y;
    // The bayonet stands four hits. The assertion at the start of each round shows that it did not
    // break early.
    for (int left = 4; left > 0; --left) {
        ASSERT_TRUE(inventory.GetMountedAttachment(Bayonet));
        Hit({0.55f, bladeY - 2}, Vec2::Up);
    }
    EXPECT_EQ(Mounted(), (std::vector{Echo, Ricochet}));
    // Leaves time for the dropped bayonet to disappear before the next bullets fly.
    RunSeconds(1.5);
    Hit({0.05f, 2}, Vec2::Down);
    Hit({-2, -0.15f}, Vec2::Right);
    EXPECT_TRUE(Mounted().empty());
    // Every bullet was stopped by an attachment, so the gun's own shield was never touched.
    EXPECT_TRUE(gun.Health().HasShield());
}

TEST_F(AttachmentTest, TheShieldModuleBreaksOnlyOnceItsShieldIsDown) {
    inventory.Apply(AdvancedShield);
    // The module brings the shield to two charges, and the shots take these first, down to 1 and
    // then 0. Only the third shot reaches the module, and it breaks that instead of killing the
    // gun.
    for (const int charges : {1, 0}) {
        Hit({0.05f, 2}, Vec2::Down);
        EXPECT_EQ(gun.Health().ShieldCharges(), charges);
        EXPECT_EQ(Mounted(), std::vector{AdvancedShield});
    }
    Hit({0.05f, 2}, Vec2::Down);
    EXPECT_TRUE(Mounted().empty());
    EXPECT_FALSE(gun.Health().IsDead());
}

TEST_F(AttachmentTest, AHeavyCoreTearsOffWhatItHitsOrStripsAShieldedGun) {
    inventory.ApplyInitialCampaignLoadout(std::array{Echo, Shotgun, RapidFire});
    // This one shot costs the gun both the Echo it strikes and the shield, while the other two
    // mounts stay on.
    Hit({0.05f, 2}, Vec2::Down, Behavior::HeavyCore);
    EXPECT_EQ(Mounted(), (std::vector{Shotgun, RapidFire}));
    EXPECT_FALSE(gun.Health().HasShield());

    RunSeconds(1.5);
    inventory.Apply(AdvancedShield);
    Hit({-2, BarrelY}, Vec2::Right, Behavior::HeavyCore);
    EXPECT_EQ(Mounted(), std::vector{AdvancedShield});
    // Two charges are lost to a single shot on the barrel, yet the gun survives it and keeps its
    // module.
    EXPECT_FALSE(gun.Health().HasShield() || gun.Health().IsDead());
}

TEST_F(AttachmentTest, ABayonetStabsAndTwoBayonetsClashInstead) {
    // The two rounds are played 4 units apart in height, so the guns left over from the first do
    // not get in the way of the second.
    for (const bool armed : {false, true}) {
        const float y = armed ? 2 : -2;
        GunPlayer2D &left = Gun(2, {-1.2f, y}), &right = Gun(3, {1.2f, armed ? y : y - 0.15f});
        right.SetVisualMirrored(true);
        Inventory(left).Apply(Bayonet);
        if (armed) Inventory(right).Apply(Bayonet);
        for (GunPlayer2D* fighter : {&left, &right}) {
            fighter->Body().type = BodyType::Dynamic;
            // Without gravity the guns keep their height and meet head on. They start 2.4 units
            // apart and close at 8 units a second, well within the second allowed below.
            Retune(*fighter).gravityScale = 0;
            fighter->Body().velocity = {fighter == &left ? 4.0f : -4.0f, 0};
        }
        const AttachmentInstance2D& bayonet = *Inventory(left).GetMountedAttachment(Bayonet);
        ASSERT_TRUE(RunUntil([&] { return bayonet.Durability() < 4; }, 1));
        // The extra time would let a lasting contact wear the blade again, but one meeting may
        // cost only one point.
        RunSeconds(0.2);

        EXPECT_EQ(bayonet.Durability(), 3);
        EXPECT_TRUE(left.Health().HasShield());
        EXPECT_EQ(right.Health().HasShield(), armed);
        if (armed) {
            EXPECT_EQ(Inventory(right).GetMountedAttachment(Bayonet)->Durability(), 3);
        }
        // The guns came in at 4 and -4, so these signs mean that both were thrown back.
        EXPECT_LT(left.Body().velocity.x, -1);
        EXPECT_GT(right.Body().velocity.x, 1);
    }
}

TEST_F(AttachmentTest, TwoBladesClashOncePerContactAndAgainOnlyAfterTheirCooldown) {
    GunPlayer2D &left = Gun(2, {-1, -3}), &right = Gun(3, {1, -3}), &ally = Gun(2, {-1, 3});
    const auto blade = [](GunPlayer2D& owner) -> Collider& {
        // A clash cuts through the shield.
        owner.Health().ConfigureMaxHealth(10, true);
        SceneObject& object = owner.Object().CreateChild("Blade");
        auto& collider = object.Add<BoxCollider>(Vec2{0.5f, 0.1f});
        object.Add<MeleeBlade2D>().Configure(&owner.Object(), true);
        return collider;
    };
    Collider &a = blade(left), &b = blade(right), &c = blade(ally);
    const auto clash = [](Collider& first, Collider& second) {
        return MeleeBladeClash2D::TryHandle(first, second, {});
    };
    // Each clash that does harm is accepted once by both sides, so the sum goes up by 2.
    const auto hits = [&] { return left.Health().AcceptedDamageVersion() + right.Health().AcceptedDamageVersion(); };
    const auto touchAgainAfter = [&](double seconds) {
        // The contact is ended with the blades in the other order, as a pair is the same pair
        // either way round.
        MeleeBladeClash2D::EndContact(b, a);
        RunSeconds(seconds);
        return clash(a, b);
    };

    EXPECT_FALSE(clash(a, c)) << "allies";
    EXPECT_TRUE(clash(a, b));
    EXPECT_EQ(left.Health().CurrentHealth(), 9);
    // A true result means only that the clash was dealt with. While the blades still touch, it
    // does no further harm.
    EXPECT_TRUE(clash(b, a)) << "the same contact, still touching";
    EXPECT_TRUE(touchAgainAfter(0.5));
    EXPECT_EQ(hits(), 2u);
    // The clash 0.5 s after the first was swallowed by the cooldown, and this one, 0.8 s after it,
    // lands. The swallowed clash therefore did not start the cooldown again.
    EXPECT_TRUE(touchAgainAfter(0.3));
    EXPECT_EQ(hits(), 4u);
    EXPECT_EQ(right.Health().CurrentHealth(), 8);

    // The other side of a clash that has just broken one blade hears of it too, but only at once.
    b.Object().Get<MeleeBlade2D>()->Configure(nullptr, false);
    EXPECT_TRUE(clash(b, a));
    RunSeconds(0.1);
    EXPECT_FALSE(clash(b, a));

    b.Object().Get<MeleeBlade2D>()->Configure(&right.Object(), true);
    MeleeBladeClash2D::EndContact(a, b);
    // Goes past the cooldown, so that it is the pause alone that keeps the next clash from doing
    // harm.
    RunSeconds(1);
    Time::SetScale(0);
    EXPECT_TRUE(clash(a, b)) << "swallowed in a pause";
    Time::SetScale(1);
    EXPECT_EQ(hits(), 4u);
}

TEST_F(AttachmentTest, AParryReturnsOneShotAndThenCoolsDown) {
    // The parry key is posted to the keyboard device, so the gun is paired with that device first.
    gun.Object().Get<PlayerInput>()->Pair(PlayerInput::KeyboardSchemes[0], {Input::Keys().id});
    const auto parry = [&] {
        for (const bool down : {true, false})
            Input::Get().PostButton(Input::Keys().id, static_cast<int>(Key::LeftShift), down);
    };
    // This bullet flies past below the gun rather than at it, and the parry must leave it with its
    // owner.
    const auto passing = Shoot(*blue, {0, -0.6f}, Vec2::Right);
    const auto bullet = Shoot(*blue, {0, 1.6f}, Vec2::Down);
    parry();
    RunSeconds(0.3);
    ASSERT_TRUE(bullet && passing);
    EXPECT_EQ(passing->Owner(), &blue->Object());
    EXPECT_EQ(bullet->OwnerTeamId(), gun.TeamId());
    // The falling bullet goes straight back up at 1.12 times 15, which is 16.8. It also changes
    // team, and its colour turns from mostly blue to mostly red.
    EXPECT_VEC_NEAR(bullet->Body().velocity, (Vec2{0, 15 * 1.12f}), 1e-2);
    EXPECT_GT(bullet->PrimaryColor().r, bullet->PrimaryColor().b);

    // Only 0.3 s have passed since the first parry, so this one does nothing and the bullet takes
    // the shield.
    parry();
    Hit({0, 1.6f}, Vec2::Down);
    EXPECT_FALSE(gun.Health().HasShield());
}

} // namespace
} // namespace Wexmoral::TwoD
