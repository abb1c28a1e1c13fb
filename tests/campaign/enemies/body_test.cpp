/*
 * Checks the bodies that CampaignEnemyAI2D builds for each kind and size: their neon and wound
 * flash, health, colour and scale, and how they break apart. Configure can turn a standing enemy
 * into another kind, and several tests use this to look for traces of the previous one. Some
 * checks read material values and others measure or save drawn pictures, so guns are pinned and
 * given frames to settle before drawing.
 */
#include "campaign/enemies/campaign_elite_shotgun_ai.h"
#include "campaign/enemies/enemy_test.h"
#include "combat/fighter/gun_breakable.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/sage_identity_visual.h"
#include "engine/render/sprite_renderer.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

using namespace CampaignEnemyVariants2D;
using EnemyBodies = EnemyTest;

// A renderer counts when it is enabled and has a sprite, so 0 means that nothing of the body can
// be seen, even if its renderers exist.
int ShownSprites(const SceneObject& object) {
    const auto all = object.GetAllInChildren<SpriteRenderer>();
    return std::count_if(all.begin(), all.end(), [](auto* part) { return part->Enabled() && part->sprite; });
}

float Neon(const GunPlayer2D& gun) {
    return gun.Object().Get<PlayerVisual2D>()->RuntimeBodyMaterial()->GetFloat("_NeonAmount");
}

/// The mean luminance of the picture within a unit round the gun.
float BrightnessAround(const Texture& picture, const GunPlayer2D& gun) {
    // Half a unit to each side of the gun becomes a box of pixels through the main camera, so the
    // picture must be drawn with that camera and the gun still in place. An empty box gives 0, as
    // the divisor is at least 1.
    const Camera& camera = *Camera::Main();
    const Vec2 low = camera.WorldToScreen(gun.Object().Position() - Vec2::Splat(0.5f));
    const Vec2 high = camera.WorldToScreen(gun.Object().Position() + Vec2::Splat(0.5f));
    double sum = 0;
    int count = 0;
    for (int y = RoundToInt(low.y); y < RoundToInt(high.y); ++y) {
        for (int x = RoundToInt(low.x); x < RoundToInt(high.x); ++x, ++count) {
            sum += picture.At(x, y).ToColor().Luminance();
        }
    }
    return static_cast<float>(sum / std::max(count, 1));
}

TEST_F(EnemyBodies, EveryKindBurnsAsNeonAndAWoundItSurvivesFlashesIt) {
    EXPECT_EQ(Neon(player), 0) << "the player's light is its shield";
    CampaignEnemyAI2D& enemy = AddEnemy(Kind::Grenade);
    for (const Kind kind : {Kind::TinyPistol, Kind::Dagger, Kind::Shotgun, Kind::Laser, Kind::Repulsor, Kind::HeavyCore,
                            Kind::Grenade, Kind::Sniper}) {
        enemy.Configure(kind, Size::Medium, &player, 1, ArchetypeOf(kind));
        EXPECT_EQ(Neon(enemy.Gun()), 1) << static_cast<int>(kind);
    }

    enemy.Configure(Kind::Shotgun, Size::Large, &player, 1, ArchetypeOf(Kind::Shotgun));
    GunPlayer2D& gun = enemy.Gun();
    // Held in place so that the resting and the wounded picture show the same spot and differ by
    // the flash.
    Pin(gun);
    RunFrames(2);
    const float resting = BrightnessAround(*DrawPicture("enemy_resting"), gun);
    // Keeping a reference to the material lets the later checks follow the flash on the same
    // surface as it rises and fades.
    const Material& surface = *gun.Object().Get<PlayerVisual2D>()->RuntimeBodyMaterial();
    EXPECT_EQ(surface.GetFloat("_HitFlashAmount"), 0);

    gun.Health().TakeDamage(1, Vec2::Left);
    RunFrames(1);
    EXPECT_GT(surface.GetFloat("_HitFlashAmount"), 0.4f);
    EXPECT_EQ(surface.GetColor("_HitFlashColor"), Color::White);
    // The material's value alone does not prove that the flash can be seen, so the drawn result
    // must be brighter by 30 percent: from 0.2 at rest to more than 0.26.
    EXPECT_GT(BrightnessAround(*DrawPicture("enemy_wounded"), gun), resting * 1.3f) << "the flash must read";
    RunSeconds(0.5);
    EXPECT_EQ(surface.GetFloat("_HitFlashAmount"), 0);

    gun.Health().ConfigureMaxHealth(3, true);
    RunFrames(1);
    EXPECT_EQ(surface.GetFloat("_HitFlashAmount"), 0) << "healing is no wound";
    // The line above sets the health to 3, so this damage is exactly fatal. The death must not
    // flash, unlike the wound.
    gun.Health().TakeDirectDamage(3, Vec2::Left);
    RunFrames(1);
    EXPECT_TRUE(gun.Health().IsDead());
    EXPECT_EQ(surface.GetFloat("_HitFlashAmount"), 0) << "a gun that breaks apart has nothing left to flash";
}

TEST_F(EnemyBodies, KindAndSizeGiveHealthColourAndScale) {
    // Some kinds are built as another: GiantPistol as TinyPistol, Melee as Dagger, Bomber as
    // Grenade and EliteShotgun as Shotgun. The override is not taken literally: 5 on a small
    // EliteShotgun still ends as 3 health. Scale depends on kind as well as size, since a large
    // Grenade stays at 1 while a large Melee gets 1.18.
    const struct {
        Kind kind;
        Size size;
        int healthOverride;
        Kind builtAs;
        int health;
        float scale;
    } cases[] = {
        {Kind::GiantPistol, Size::ExtraLarge, 0, Kind::TinyPistol, 1, 1.23f},
        {Kind::Melee, Size::Large, -1, Kind::Dagger, 3, 1.18f},
        {Kind::Bomber, Size::Large, 0, Kind::Grenade, 1, 1},
        {Kind::Shotgun, Size::ExtraLarge, 0, Kind::Shotgun, 5, 1.947f},
        {Kind::EliteShotgun, Size::Small, 5, Kind::Shotgun, 3, 1.1f},
        {Kind::Turret, Size::Large, 0, Kind::Turret, 1, 1},
    };
    for (const auto& c : cases) {
        const CampaignEnemyAI2D& enemy = AddEnemy(c.kind, {}, c.size, c.healthOverride);
        EXPECT_EQ(enemy.EnemyType(), c.builtAs);
        EXPECT_EQ(enemy.Gun().Health().MaxHealth(), c.health);
        EXPECT_EQ(enemy.Gun().PlayerColor(), ColorForMaxHealth(c.health));
        EXPECT_NEAR(enemy.VisualScaleMultiplier(), c.scale, 1e-4);
        EXPECT_FALSE(enemy.Gun().Health().HasShield());
    }
    // Colours exist for the healths in the table, 1, 3 and 5, while 4 is refused with an exception
    // instead of getting a near match.
    EXPECT_THROW(ColorForMaxHealth(4), std::invalid_argument);
}

TEST_F(EnemyBodies, ReconfiguringLeavesNothingOfTheOldKind) {
    CampaignEnemyAI2D& reused = AddEnemy(Kind::Repulsor, {}, Size::Large);
    // The upgrade gives the old body a HeavyCore charge to lose, which the loop then looks for
    // after each change of kind.
    reused.ConfigureRepulsorHeavyCoreUpgrade();
    for (const Kind kind : {Kind::Grenade, Kind::Dagger, Kind::Laser, Kind::Shotgun, Kind::TinyPistol}) {
        reused.Configure(kind, Size::Small, &player, 1, ArchetypeOf(kind));
        // A newly built enemy of the same kind and size is the measure for the reused one, so the
        // test needs no table of sprite counts, bounds or muzzle positions.
        GunPlayer2D& fresh = AddEnemy(kind, {}, Size::Small).Gun();
        reused.SetTournamentSpawnFacing(true);
        fresh.Object().Get<CampaignEnemyAI2D>()->SetTournamentSpawnFacing(true);

        const GunPlayer2D& gun = reused.Gun();
        EXPECT_EQ(ShownSprites(gun.Object()), ShownSprites(fresh.Object()));
        EXPECT_VEC_NEAR(gun.TryGetActiveSolidColliderBounds()->Size(), fresh.TryGetActiveSolidColliderBounds()->Size(),
                        1e-4);
        EXPECT_VEC_NEAR(gun.Weapon().MuzzlePosition(), fresh.Weapon().MuzzlePosition(), 1e-4);
        EXPECT_FALSE(gun.Weapon().Charges().Has(PowerupType2D::HeavyCore));
    }
    // The loop ends on TinyPistol, whose muzzle is checked against fixed numbers too, since reused
    // and fresh could be wrong alike. Dividing by BodyScaleMultiplier takes the general body scale
    // out.
    EXPECT_VEC_NEAR(reused.Gun().Weapon().MuzzlePosition() / GunPlayer2D::BodyScaleMultiplier,
                    Vec2(-0.42066f, 0.076875f), 1e-4);
    // A grenade puts off its death when hit, and this enemy was one earlier in the loop. Dying at
    // once shows that nothing of that is left.
    reused.Gun().Health().TakeDamage(1, Vec2::Right);
    EXPECT_TRUE(reused.IsDead()) << "the grenade's fuse must be gone";
}

TEST_F(EnemyBodies, WithoutAnArchetypeOnlyTheLaserIsInvisible) {
    CampaignEnemyAI2D& enemy = AddEnemy(Kind::TinyPistol);
    for (const Kind kind : {Kind::Sniper, Kind::Dagger, Kind::HeavyCore, Kind::Laser}) {
        // Every kind here is given the Shotgun's archetype, which does not belong to it. All but
        // the Laser still show some sprite.
        enemy.Configure(kind, &player, 1, ArchetypeOf(Kind::Shotgun));
        EXPECT_EQ(ShownSprites(enemy.Object()) > 0, kind != Kind::Laser);
    }
    EXPECT_EQ(TakeLogged("Dagger is missing"), 1);
    EXPECT_EQ(TakeLogged("Laser is missing"), 6);
}

TEST_F(EnemyBodies, EveryKindShowsAndBreaksApart) {
    const Kind kinds[] = {Kind::TinyPistol, Kind::Dagger,    Kind::Shotgun, Kind::Laser,
                          Kind::Repulsor,   Kind::HeavyCore, Kind::Grenade};
    std::vector<GunPlayer2D*> guns;
    // Lays the guns out in rows of six, 2 units apart and 1.6 between rows. With 7 guns placed,
    // the next gets column 1 of row 1: x = -5 + 2 = -3 and y = 2.4 - 1.6 = 0.8. The cell follows
    // from the size of the list, so it moves on when a gun is added.
    const auto place = [&] { return Vec2{-5.0f + 2 * (guns.size() % 6), 2.4f - 1.6f * (guns.size() / 6)}; };
    for (const Kind kind : kinds) {
        for (const Size size : {Size::Small, Size::Medium, Size::Large, Size::ExtraLarge}) {
            if (IsValid(kind, size)) guns.push_back(&AddEnemy(kind, place(), size).Gun());
        }
    }
    guns.push_back(&AddEnemy(Kind::Grenade, place()).Gun());
    // Hit before the picture is taken, so that a grenade already on its way to exploding is drawn
    // beside the untouched ones.
    guns.back()->Health().TakeDamage(1, Vec2::Up);
    guns.push_back(&AddEnemy(Kind::Turret, place()).Gun());
    guns.push_back(&AddEnemy(Kind::EliteShotgun, place(), Size::Large, 3).Gun());
    guns.back()->Object().Add<CampaignEliteShotgunAI2D>().ConfigureEliteBallistic(PowerupType2D::Ricochet, false);
    guns.push_back(&AddEnemy(Kind::Repulsor, place(), Size::Large).Gun());
    guns.back()->Object().Get<CampaignEnemyAI2D>()->ConfigureRepulsorHeavyCoreUpgrade();
    for (const bool sage : {false, true}) {
        CampaignMirrorBossAI2D& boss = AddBoss(sage, {PowerupType2D::Bayonet}, place());
        // A boss that fired would put its shots into the picture and could hit the guns around it.
        boss.SetFiringSuppressed(true);
        if (sage) boss.Object().Add<SageIdentityVisual2D>().Configure();
        guns.push_back(&GunOf(boss));
    }
    player.Object().SetPosition(place());
    for (GunPlayer2D* gun : guns) Pin(*gun);
    camera->orthographicSize = 3.5f;
    RunSeconds(0.5);
    DrawPicture("enemies");

    for (GunPlayer2D* gun : guns) {
        EXPECT_GT(ShownSprites(gun->Object()), 0);
        gun->Health().TakeDirectDamage(5, Vec2::Up);
        const bool grenade = gun->Health().IsDeathDeferred();
        // A gun whose death is put off must not have broken up yet, while the others must already
        // have their pieces. One comparison covers both cases.
        EXPECT_EQ(gun->Object().FindChild("GunPiece2D_2") == nullptr, grenade);
    }
    // A short moment lets the pieces move apart before the second picture.
    RunSeconds(0.15);
    DrawPicture("enemies_breaking");
}

} // namespace
} // namespace Wexmoral::TwoD
