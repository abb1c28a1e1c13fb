/*
 * Checks the look of a player's gun through renderer state, line end points and pixels of drawn
 * pictures, on desktop and on phone. SetUp freezes both guns at known poses, so expected positions
 * can be worked out by hand. Each test then mounts attachments on gun 0, fires, reloads or breaks
 * it, and looks at chosen moments, which makes the RunSeconds steps part of what is tested.
 */
#include "combat/attachments/powerup_inventory.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "feel/time/slow_motion.h"
#include "support/pictures.h"
#include "versus/versus_test.h"

namespace Wexmoral::TwoD {
namespace {

/// What a player sees of their own gun in a match, on a desktop and on a phone. It hangs in the air, aimed to the
/// right.
class LiveWeapon : public VersusTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        VersusTest::SetUp();
        if (OnPhone()) SwitchToPhone();
        StartMatch(2);
        // Slow motion would stretch the effects against the fixed waits in the tests.
        SlowMotion2D::EnsureInstance().enableSlowMotion = false;
        for (const int player : {0, 1}) {
            // Kinematic bodies do not fall, and Stop clears the motion they already have, so the
            // poses set below hold.
            Gun(player).Body().type = BodyType::Kinematic;
            Gun(player).Body().Stop();
        }
        Gun(0).Object().SetPose({-3, 1}, 0);
        Gun(1).Object().SetPose({1, -1}, 0);
        RunFrames(2);
    }

    static bool OnPhone() { return GetParam(); }
    static void Mount(PowerupType2D type) { Gun(0).Object().Get<PowerupInventory2D>()->Apply(type); }
    static TexturePtr Picture(const std::string& name) {
        return DrawPicture(name + (OnPhone() ? "_phone" : "_desktop"));
    }

    /// The most green in a short column of pixels through a point of the world.
    static float GreenAcross(const Texture& picture, Vec2 point) {
        // Scans 17 pixels, from 8 below to 8 above the projected point, so a thin line is still
        // found when rounding puts it slightly off.
        const Vec2 pixel = World::FindFirst<Camera>()->WorldToScreen(point);
        float green = 0;
        for (int dy = -8; dy <= 8; ++dy)
            green = std::max(green, picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y) + dy).ToColor().g);
        return green;
    }

    // Size and position are put back after the picture, so later steps of the same test see the
    // whole arena again.
    static void CloseUp(const std::string& name, const GunPlayer2D& gun, float size = 0.9f) {
        Camera& camera = *World::FindFirst<Camera>();
        const float wide = std::exchange(camera.orthographicSize, size);
        const Vec2 home = camera.Object().Position();
        camera.Object().SetPosition(gun.Object().Position());
        Picture(name);
        camera.orthographicSize = wide;
        camera.Object().SetPosition(home);
    }
};

INSTANTIATE_TEST_SUITE_P(, LiveWeapon, testing::Bool(), [](const auto& it) { return it.param ? "Phone" : "Desktop"; });

TEST_P(LiveWeapon, TheAimLineAndTheLaserLeaveTheMuzzleOfEitherFacing) {
    Mount(PowerupType2D::Laser);
    for (const bool mirrored : {false, true}) {
        Gun(0).SetVisualMirrored(mirrored);
        const Vec2 aim = mirrored ? Vec2::Left : Vec2::Right;
        // On desktop, facing right from (-3, 1), the muzzle is at x = -3 + 0.43 * 1.25 = -2.4625
        // and y = 1 + 0.12 * 1.25 = 1.15. Mirroring flips only the x offset, giving x = -3.5375.
        const Vec2 muzzle = Gun(0).Object().Position() + Vec2{0.43f * aim.x, 0.12f} * (OnPhone() ? 1.40625f : 1.25f);

        // The aim line is checked while fire is held; letting go is what starts the laser shot.
        Gun(0).SetVirtualFirePressed(true);
        RunSeconds(0.7);
        if (!mirrored) Picture("aim_line");
        EXPECT_VEC_NEAR(Gun(0).aimLine->points.back(), muzzle + aim * 6.8f, 1e-3);

        Gun(0).SetVirtualFirePressed(false);
        RunSeconds(0.3);
        // On a small screen the warning is thinner than a pixel.
        if (!mirrored) {
            // Sampled at x = 0, well between the muzzle and the far end of the line, at the
            // muzzle's height.
            EXPECT_GT(GreenAcross(*Picture("laser_warning"), {0, muzzle.y}), 0.22f);
        }
        EXPECT_VEC_NEAR(Named("LaserOuter").Get<LineRenderer>()->points.back(), muzzle + aim * 36, 1e-3);
        // At 0.3 seconds only the warning shows, with the outer line already at full length; the
        // core comes on by 0.4 seconds.
        EXPECT_FALSE(Named("LaserCore").Get<LineRenderer>()->Enabled());

        RunSeconds(0.1);
        if (!mirrored) Picture("laser_beam");
        EXPECT_TRUE(Named("LaserCore").Get<LineRenderer>()->Enabled());
        EXPECT_EQ(World::Find("LaserCoreMobile") != nullptr, OnPhone());
        RunSeconds(0.6);
        // The shot must be gone before the mirrored pass, or Named could find the lines of the
        // first one.
        EXPECT_FALSE(World::Find("LaserShot2D"));
    }
}

TEST_P(LiveWeapon, TheBarFillsInOrangeDuringAReload) {
    const auto round = [](const char* name) { return Gun(0).Object().FindDescendant(name)->Get<SpriteRenderer>(); };
    Gun(0).Weapon().ApplyHeavyCoreMagazineDisruption();
    RunSeconds(0.85);
    CloseUp("reload", Gun(0));
    // A picture of a partly filled bar: after 0.85 seconds round 6 is shown while round 7 is still
    // hidden.
    EXPECT_TRUE(round("MagazineRound6")->Enabled());
    EXPECT_FALSE(round("MagazineRound7")->Enabled());
    EXPECT_NEAR(round("MagazineRound1")->color.g, 0.58f, 1e-4);

    Mount(PowerupType2D::RapidFire);
    Mount(PowerupType2D::Echo);
    // Gives the reload time to get far enough for the shot that the next line requires.
    RunSeconds(1);
    ASSERT_TRUE(Gun(0).FireForAI(0));
    RunSeconds(0.3);
    CloseUp("echo_and_attachment_grip", Gun(0));
    EXPECT_TRUE(round("MagazineSurface")->Enabled());
}

TEST_P(LiveWeapon, ABrokenGunShowsOnlyItsFlyingPieces) {
    GunPlayer2D& victim = Gun(0);
    Mount(PowerupType2D::Shotgun);
    Mount(PowerupType2D::HeavyCore);
    RunSeconds(0.5);
    // Noted before the hit, as the pieces are measured from where the gun broke.
    const Vec2 where = victim.Object().Position();
    victim.Health().TakeDirectDamage(1, Vec2::Right);
    RunSeconds(0.25);
    CloseUp("break_apart", victim, 2);
    RunSeconds(0.9);

    int pieces = 0;
    // The gun's own sprites may remain as long as they are disabled; any enabled one must be a
    // piece, so a leftover attachment sprite fails the name check.
    for (const SpriteRenderer* sprite : victim.Object().GetAllInChildren<SpriteRenderer>()) {
        if (!sprite->Enabled()) continue;
        const SceneObject& piece = sprite->Object();
        ASSERT_TRUE(piece.Name().starts_with("GunPiece2D_")) << piece.Name();
        // The hit was directed right, so each piece must have flown that way: from x = -3, beyond
        // -2.8.
        EXPECT_GT(piece.Position().x, where.x + 0.2f);
        EXPECT_NEAR(piece.WorldScale().x, victim.Object().WorldScale().x, 1e-4);
        ++pieces;
    }
    EXPECT_EQ(pieces, 5);
}

} // namespace
} // namespace Wexmoral::TwoD
