/*
 * Checks how a fighter's state shows: shield colours and effects, the hit flash, the face, the
 * sage's eyes and the elite marker. Most of it is read straight from material properties, sprites
 * and transforms after a set number of frames. Several tests stop the game's time first, to show
 * that the effects run on unscaled time. The last one draws a sheet of guns and compares pixels,
 * so that no two shield states can come to look alike unnoticed.
 */
#include "combat/combat_test.h"
#include "combat/visuals/ballistic_elite_visual.h"
#include "combat/visuals/player_face_combat_feedback.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/visuals/player_visual.h"
#include "combat/visuals/sage_identity_visual.h"
#include "combat/visuals/shield_visual.h"
#include "engine/render/sprite_renderer.h"
#include "feel/art/sage_face_art_2d.h"
#include "support/pictures.h"

namespace Wexmoral::TwoD {
namespace {

using Core::PlayerFaceReaction;
using Core::PlayerFaceStyle;

// Some channels lie above 1, so these are compared with the values in the material and not with
// drawn pixels, which could not hold them.
constexpr Color Gold{1.75f, 1.28f, 0.24f};
constexpr Color Blue{0.42f, 1.55f, 2.25f};
constexpr Color Violet{1.45f, 0.22f, 2.55f};

class FighterVisualsTest : public CombatTest {
protected:
    GunPlayer2D& gun = AddFloatingGun();
    PlayerVisual2D& visual = *gun.Object().Get<PlayerVisual2D>();
    PlayerFaceVisual2D& face = *gun.Object().Get<PlayerFaceVisual2D>();
    // This is a reference to the gun's own runtime material, so every read sees the values of that
    // moment.
    const Material& surface = *visual.RuntimeBodyMaterial();
};

TEST_F(FighterVisualsTest, TheFirstShieldGoesWithTheGunsColour) {
    // A yellow gun gets the blue shield and a red one the gold. A change of colour on a living gun
    // needs a frame before it shows.
    gun.Initialize(0, {0.9f, 0.85f, 0.2f}, 1);
    EXPECT_EQ(surface.GetColor("_ShieldColor"), Blue);

    visual.SetPlayerColor({1, 0, 0});
    RunFrames();
    EXPECT_EQ(surface.GetColor("_ShieldColor"), Gold);
    EXPECT_NEAR(surface.GetColor("_Color").r, 0.62f, 1e-6);
}

TEST_F(FighterVisualsTest, EffectsKeepTheColoursOfTheShieldThatWasHitEvenInAPause) {
    gun.Initialize(0, {1, 0, 0}, 1);
    ShieldVisual2D::SetGlobalVisualTuning(1, 1, 1, 1);
    gun.Health().UpgradeShield();
    Time::SetScale(0);

    gun.Health().TakeMeleeDamage(1, Vec2::Up);
    RunFrames(12);
    EXPECT_EQ(surface.GetColor("_ShieldColor"), Violet);
    // Twelve frames are 0.2 s of an effect that lasts 0.38 s, so the amount is 0.02 + 0.978 *
    // 0.526, about 0.535. The colour is still that of the two charges, though one is already gone.
    EXPECT_NEAR(surface.GetFloat("_ShieldImpactAmount"), 0.02f + 0.978f * 0.2f / 0.38f, 1e-3);
    RunFrames(12);
    // After 0.4 s the effect is over and the colour of the one remaining charge takes its place.
    EXPECT_EQ(surface.GetColor("_ShieldColor"), Gold);

    gun.Health().TakeMeleeDamage(1, Vec2::Up);
    RunFrames(12);
    EXPECT_FLOAT_EQ(surface.GetFloat("_ShieldAmount"), 0.16f);
    EXPECT_GT(surface.GetFloat("_ShieldBreakStrength"), 0.9f);

    // With no charge left this hit kills the gun, and that ends the break effect at once, without
    // waiting for a frame.
    gun.Health().TakeMeleeDamage(1, Vec2::Up);
    EXPECT_EQ(surface.GetFloat("_ShieldAmount"), 0);
    EXPECT_EQ(surface.GetFloat("_ShieldBreakStrength"), 0);
}

TEST_F(FighterVisualsTest, TheHitFlashPulsesTwiceInUnscaledTime) {
    Time::SetScale(0);
    visual.Flash({2, 0, 0});
    EXPECT_EQ(surface.GetColor("_HitFlashColor"), (Color{2, 0, 0}));
    // A triangle wave that starts near its first peak, is dark at 0.164 s and peaks again at 0.307 s.
    float elapsed = 0;
    for (const float at : {0.0f, 1 / 6.0f, 0.3f}) {
        RunSeconds(at - elapsed);
        elapsed = at;
        // At 0 s the wave is 3.15 mod 2 = 1.15, which gives 0.55 * 0.85, about 0.47. At 1/6 s it
        // is 1.98 and the flash almost dark, and at 0.3 s it is 1.05, which gives about 0.52.
        const float wave = std::fmod(7 * (0.45f - at), 2.0f);
        EXPECT_NEAR(surface.GetFloat("_HitFlashAmount"), 0.55f * (1 - std::abs(wave - 1)), 0.02f) << at;
    }
    // This reaches 0.46 s, just past the end at 0.45 s.
    RunSeconds(0.16);
    EXPECT_EQ(surface.GetFloat("_HitFlashAmount"), 0);
}

TEST_F(FighterVisualsTest, AFaceTurnsWithItsGunAndReactsToItsOwnFight) {
    face.Configure(PlayerFaceStyle::Happy, false);
    gun.SetVisualMirrored(true);
    // Neither another gun's shot nor a hit that the gun is said to have dealt to itself may move
    // this face.
    PressFire(AddFloatingGun({0, 3}));
    PlayerFaceCombatFeedback2D::NotifyAcceptedHit(&gun.Object(), gun.Health(), gun.Health().AcceptedDamageVersion());
    EXPECT_EQ(face.Reaction(), PlayerFaceReaction::None);
    EXPECT_VEC_NEAR(face.MarkerTransform()->LocalPosition(), (Vec2{-0.06f, 0.12f}), 0.01);

    PressFire(gun);
    EXPECT_EQ(face.Expression(), Core::PlayerFaceExpression::Firing);
    gun.Health().TakeMeleeDamage(1, Vec2::Up);
    EXPECT_EQ(face.Reaction(), PlayerFaceReaction::Hurt);

    gun.Initialize(4, Color::White, 2);
    EXPECT_FALSE(face.MarkerTransform()->Get<SpriteRenderer>()->Enabled());
}

TEST_F(FighterVisualsTest, TheSageFocusesWhileItCharges) {
    auto& sage = gun.Object().Add<SageIdentityVisual2D>();
    sage.Configure();
    const SpriteRenderer& eyes = *sage.MarkerTransform()->Get<SpriteRenderer>();
    gun.SetVirtualFirePressed(true);
    RunSeconds(0.2);
    EXPECT_EQ(eyes.sprite, SageFaceArt2D::Get(SageFaceArt2D::Expression::Relaxed));
    RunSeconds(0.2);
    EXPECT_EQ(eyes.sprite, SageFaceArt2D::Get(SageFaceArt2D::Expression::Focused));
}

TEST_F(FighterVisualsTest, TheEliteMarkerSitsOnTheReceiverUntilTheEnemyDies) {
    auto& elite = gun.Object().Add<BallisticEliteVisual2D>();
    elite.Configure(PowerupType2D::RapidFire);
    // A refused kind is logged once and leaves the visual unconfigured, so it can still be
    // configured properly below.
    EXPECT_EQ(TakeLogged("'RapidFire' is not a projectile-changing elite modifier"), 1);
    EXPECT_FALSE(elite.IsConfigured());

    // The first outline is a sliver of area 0.00005 near (1, 1), the second a box of area 0.02
    // centred on (0.1, 0.05). The marker goes by the larger one and sits 0.004 above its centre.
    const std::vector<Path> outlines = {{{1, 1}, {1.01f, 1}, {1, 1.01f}}, {{0, 0}, {0.2f, 0}, {0.2f, 0.1f}, {0, 0.1f}}};
    gun.ConfigureCustomColliderPart("RepulsorReceiver", outlines);
    elite.Configure(Core::CampaignAttachmentType::HeavyCore, Color::White);
    const SceneObject& marker = *elite.MarkerTransform();
    EXPECT_VEC_NEAR(marker.LocalPosition(), (Vec2{0.1f, 0.054f}), 1e-5);
    EXPECT_NEAR(marker.LocalScale().x, 0.11f, 1e-5);
    EXPECT_FALSE(marker.FindChild("Badge")->Get<SpriteRenderer>()->Enabled());

    // It follows the gun's side at its next look, at most 0.12 s later.
    gun.SetVisualMirrored(true);
    RunSeconds(0.13);
    EXPECT_TRUE(elite.IconRenderer()->flipX);

    gun.Health().DefeatForDebug(Vec2::Up);
    // Enabling the visual again must not bring back the marker of a dead enemy.
    elite.SetEnabled(false);
    elite.SetEnabled(true);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(FighterVisualsTest, EveryStateOfTheShieldLooksDifferent) {
    // The fixture's gun stands in the middle of the sheet and would be drawn over the others.
    gun.Object().SetActive(false);
    constexpr int Columns = 6;
    const std::function<void(GunPlayer2D&, ShieldVisual2D&)> states[] = {
        [](GunPlayer2D& g, ShieldVisual2D&) { g.Health().ConfigureShield(false, false, false); },
        [](GunPlayer2D&, ShieldVisual2D&) {},
        [](GunPlayer2D& g, ShieldVisual2D&) { g.Health().ConfigureShield(true, true, true); },
        [](GunPlayer2D& g, ShieldVisual2D& shield) { shield.PlayImpact(true, g.Weapon().MuzzlePosition()); },
        [](GunPlayer2D& g, ShieldVisual2D& shield) {
            g.Health().ConfigureShield(false, false, false);
            shield.PlayBreak(false, g.Weapon().MuzzlePosition());
        },
        [](GunPlayer2D& g, ShieldVisual2D&) {
            // The recharge time of 0.3 s outlasts the 13 frames run below, about 0.22 s, so the
            // picture catches the recharge on its way.
            g.Health().shieldRechargeTime = 0.3f;
            g.Health().ConfigureShield(false, false, true);
        },
        [](GunPlayer2D&, ShieldVisual2D& shield) { shield.PlayAcquire(); },
        [](GunPlayer2D& g, ShieldVisual2D&) { g.Object().Get<PlayerVisual2D>()->Flash(Color::White); },
    };
    // Centres the grid on the origin: columns run from x = -4 to 4 and rows from y = 2.625 down to
    // -2.625.
    const auto place = [](int column, int row) { return Vec2{(column - 2.5f) * 1.6f, (3.5f - row) * 0.75f}; };
    for (int row = 0; row < std::ssize(states); ++row) {
        for (int column = 0; column < Columns; ++column) {
            GunPlayer2D& shown = AddFloatingGun(place(column, row));
            shown.Initialize(0, Core::LocalPlayerAppearance::Palette[column], 1);
            shown.Object().Get<PlayerFaceVisual2D>()->Configure(static_cast<PlayerFaceStyle>(column), false);
            shown.SetVisualMirrored(column == Columns - 1);
            states[row](shown, *shown.Object().Get<ShieldVisual2D>());
        }
    }
    RunFrames(13);
    DrawPicture("shields_in_play");
    // The comparison below maps world to screen with the camera as it is then, so the size must
    // not change between this second picture and the end of the test.
    camera->orthographicSize = 3.1f;
    const auto picture = DrawPicture("shields");

    // Gives the share of pixels that differ between two rows in a box of 1.1 by 0.6 units around
    // the gun. Only column 0 is compared, where colour, face and side are the same in every row,
    // so what differs comes from the state.
    const auto difference = [&](int rowA, int rowB) {
        const Vec2 a = camera->WorldToScreen(place(0, rowA)), b = camera->WorldToScreen(place(0, rowB));
        const Vec2 reach = camera->WorldToScreen(place(0, rowA) + Vec2{0.55f, 0.3f}) - a;
        int changed = 0;
        for (float y = -reach.y; y < reach.y; ++y) {
            for (float x = -reach.x; x < reach.x; ++x) {
                const Pixel p = picture->At(a.x + x, a.y + y), q = picture->At(b.x + x, b.y + y);
                // The comparison binds looser than the sums, so each pixel adds 0 or 1: 1 when its
                // three channel differences come to more than 30 together.
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        }
        return changed / (4 * reach.x * reach.y);
    };
    for (int row = 1; row < std::ssize(states); ++row) {
        for (int earlier = 0; earlier < row; ++earlier) EXPECT_GT(difference(earlier, row), 0.02f) << earlier << row;
    }
}

} // namespace
} // namespace Wexmoral::TwoD
