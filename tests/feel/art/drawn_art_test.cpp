/*
 * Calls the routines that draw icons, faces, weapon parts and dagger parts, then reads single
 * pixels back and compares them with exact colours or with full transparency. Sprites are either
 * drawn from nothing or cut out of a source that Filled makes wholly white, so the white that
 * survives shows the shape of the cut. PixelAt looks a place up in sprite units, while other tests
 * index the texture directly. Some tests compare pointers, because asking again for the same part
 * of the same source must give the same sprite.
 */
#include "core/appearance/player_face_art_2d.h"
#include "engine/render/painter.h"
#include "feel/art/attachment_icon_art_2d.h"
#include "feel/art/dagger_sprite_art_2d.h"
#include "feel/art/rapid_fire_magazine_art_2d.h"
#include "feel/art/sage_face_art_2d.h"
#include "feel/art/special_enemy_weapon_art_2d.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {
namespace {

namespace Weapons = SpecialEnemyWeaponArt2D;
using enum SpecialEnemyWeaponPart2D;
using Enemy = CampaignEnemyType2D;
using DrawnArtTest = EngineTest;

constexpr Pixel White{255, 255, 255, 255};

// Takes the offset from the lower bound of the sprite, scales it to pixels and rounds down. On a
// sprite of 512 by 256 pixels centred on the origin at 320 per unit, the point (0, 0) becomes
// pixel (256, 128). The point must lie within the bounds, or the pixel falls outside the texture.
Pixel PixelAt(const SpritePtr& sprite, Vec2 local) {
    const Vec2 pixel = (local - sprite->Bounds().Min()) * sprite->pixelsPerUnit;
    return sprite->texture->At(FloorToInt(pixel.x), FloorToInt(pixel.y));
}

// Each call makes a new sprite on a new texture, so two results of equal size and colour still
// count as different sources.
SpritePtr Filled(int width, int height, Pixel fill) {
    return Sprite::Create("Filled", std::make_shared<Texture>("Filled", width, height, fill), 320);
}

// Any alpha above 0 counts, so even the faint rim of a smoothed shape on the outermost row or
// column makes this true.
bool ReachesTheEdge(const Texture& texture) {
    const auto visible = [&](int x, int y) { return texture.At(x, y).a > 0; };
    for (int x = 0; x < texture.Width(); ++x) {
        if (visible(x, 0) || visible(x, texture.Height() - 1)) return true;
    }
    for (int y = 0; y < texture.Height(); ++y) {
        if (visible(0, y) || visible(texture.Width() - 1, y)) return true;
    }
    return false;
}

// A shape that runs off its texture is cut short on screen.
TEST_F(DrawnArtTest, EveryDrawnSpriteFitsInsideItsTexture) {
    std::vector<SpritePtr> sprites;
    // The loop casts plain numbers up to RepulsorHardware, so a part numbered after it would not
    // be covered.
    for (int part = 0; part <= static_cast<int>(RepulsorHardware); ++part) {
        sprites.push_back(Weapons::GetRuntimeSprite(SpecialEnemyWeaponPart2D{part}));
    }
    for (const DaggerVisualPart2D part : DaggerSpriteArt2D::Parts)
        sprites.push_back(DaggerSpriteArt2D::GetRuntimeSprite(part));
    for (int type = -1; type <= 15; ++type) {
        sprites.push_back(
            UI::AttachmentIconArt2D::CreateSprite(Core::CampaignAttachmentType{type}, fmt::format("Icon{}", type)));
    }
    // Get yields no sprite before this call, and the final loop dereferences each sprite in the
    // list.
    SageFaceArt2D::Prewarm();
    for (int expression = 0; expression < 3; ++expression) {
        sprites.push_back(SageFaceArt2D::Get(SageFaceArt2D::Expression{expression}));
    }
    // Styles are numbered from 1 and expressions from 0, hence the different loop bounds.
    for (int style = 1; style <= Core::PlayerFaceArt2D::StyleCount; ++style) {
        for (int expression = 0; expression < Core::PlayerFaceArt2D::StateCount; ++expression) {
            sprites.push_back(
                Core::PlayerFaceArt2D::Get(Core::PlayerFaceStyle{style}, Core::PlayerFaceExpression{expression}));
        }
    }
    for (const SpritePtr& sprite : sprites) EXPECT_FALSE(ReachesTheEdge(*sprite->texture)) << sprite->name;
}

TEST_F(DrawnArtTest, AnIconReplacesWhatWasThereAndIsCentredOnAWideTexture) {
    // The texture starts out white, so clear pixels at 16 and 110 prove that Draw wipes the whole
    // width and not just the square in the middle. The marks at 48, 64 and 80 lie evenly about the
    // centre of the 128 columns.
    Texture texture("Icon", 128, 64, White);
    UI::AttachmentIconArt2D::Draw(texture, Core::CampaignAttachmentType::TripleShot);
    for (const int x : {48, 64, 80}) EXPECT_EQ(texture.At(x, 32), White);
    for (const int x : {16, 56, 110}) EXPECT_EQ(texture.At(x, 32).a, 0);

    // Drawn over the first icon: column 64 was white a moment ago and must now be clear.
    UI::AttachmentIconArt2D::Draw(texture, Core::CampaignAttachmentType::None);
    EXPECT_EQ(texture.At(64, 32).a, 0);
    EXPECT_EQ(texture.At(74, 32), White);
}

TEST_F(DrawnArtTest, ArrowsPointEitherWayAndABulletEndsInAPoint) {
    Texture texture("Shapes", 64, 64);
    Painter canvas(texture);
    UI::AttachmentIconArt2D::DrawArrow(canvas, 50, 12, 50, 8);
    UI::AttachmentIconArt2D::DrawBullet(canvas, 8, 20, 56, 4);
    // The left arrow's shaft is 4.48 thick and its head 11.52 wide, from x 12 to 22.
    EXPECT_EQ(texture.At(40, 51), White);
    // Half of 4.48 is 2.24, so around y 50 the shaft ends at 52.24: row 51 is full and row 53
    // empty. At x 20 the head is already about 4.9 to each side, which fills row 53.
    EXPECT_EQ(texture.At(40, 53).a, 0);
    EXPECT_EQ(texture.At(20, 53), White);
    EXPECT_EQ(texture.At(11, 50).a, 0);
    // The bullet's shaft is 4 thick and its head 8 wide, from x 48 to 56.
    EXPECT_EQ(texture.At(30, 21), White);
    EXPECT_EQ(texture.At(30, 23).a, 0);
    EXPECT_EQ(texture.At(49, 22), White);
    // Half a pixel from the tip the head is about 0.25 to each side, so this pixel is covered in
    // part and its exact alpha is left open.
    EXPECT_GT(texture.At(55, 19).a, 0);
    EXPECT_EQ(texture.At(56, 19).a, 0);
}

TEST_F(DrawnArtTest, TheMagazineIsStretchedAndSymmetric) {
    Texture texture("Magazine", 96, 128);
    UI::RapidFireMagazineArt2D::Draw(texture);
    EXPECT_EQ(texture.At(48, 80), White);
    EXPECT_EQ(texture.At(48, 42), (Pixel{64, 64, 64, 255}));
    // Column x is compared with its mirror 95 - x, which pairs all 96 columns of the row.
    for (int x = 0; x < 48; ++x) EXPECT_EQ(texture.At(x, 99), texture.At(95 - x, 99));
}

TEST_F(DrawnArtTest, TheSageHasFacesOnlyAfterPrewarmAndBlinksWithoutEyeWhites) {
    using namespace SageFaceArt2D;
    // This holds only if faces that another test prewarmed do not outlive that test.
    EXPECT_FALSE(Get(Expression::Relaxed));
    Prewarm();
    const SpritePtr relaxed = Get(Expression::Relaxed);
    Prewarm();
    // A second Prewarm must keep the sprites it finds, or holders of the old ones would be left
    // with a different face.
    EXPECT_EQ(Get(Expression::Relaxed), relaxed);
    EXPECT_EQ(relaxed->texture->At(52, 38), (Pixel{255, 247, 232, 255}));
    EXPECT_EQ(Get(Expression::Blink)->texture->At(52, 38).a, 0);
}

TEST_F(DrawnArtTest, ACutPartKeepsItsOutlineAndTwoPixelsMore) {
    const SpritePtr source = Filled(512, 256, White);
    const SpritePtr grip = Weapons::GetRuntimeSprite(RepulsorGrip, source);
    // The grip spans columns 181 to 230.
    for (const int x : {179, 200, 232}) EXPECT_EQ(grip->texture->At(x, 60), White);
    // Two pixels beyond 181 and 230 are 179 and 232, so 178 and 233 are the first columns that
    // must be clear.
    for (const int x : {178, 233}) EXPECT_EQ(grip->texture->At(x, 60).a, 0);
    for (const int x : {178, 179, 200, 232, 233}) {
        // The centre of the pixel in units from the middle of the sprite: column 200 gives (200.5
        // - 256) / 320, about -0.173. The coverage query must agree with the cut texture on both
        // sides of the margin.
        const Vec2 local = Vec2{x + 0.5f - 256, 60.5f - 128} / 320;
        EXPECT_EQ(Weapons::IsCoveredByVisiblePart(Enemy::Repulsor, local), grip->texture->At(x, 60).a > 0);
    }
    EXPECT_EQ(Weapons::GetRuntimeSprite(RepulsorGrip, source), grip);
    // The cache goes by the source object and not by its look: an identical white sprite gets a
    // cut of its own.
    EXPECT_NE(Weapons::GetRuntimeSprite(RepulsorGrip, Filled(512, 256, White)), grip);
}

TEST_F(DrawnArtTest, PartSpritesPreferProductionPartsAndTheLaserIsNeverDrawn) {
    // Slot 0 is null and the list stops after slot 1, so both ways of lacking a production part
    // occur. Slot 0 is then cut from the source and bears its name, slot 1 is passed through, and
    // slot 3 has a name without the source's.
    const SpritePtr given[] = {nullptr, Filled(4, 4, White)};
    const auto shotgun = Weapons::GetRuntimePartSprites(Enemy::Shotgun, Filled(512, 256, White), nullptr, given);
    ASSERT_EQ(shotgun.size(), 5u);
    EXPECT_EQ(shotgun[0]->name, "Filled_ShotgunGrip_Runtime");
    EXPECT_EQ(shotgun[1], given[1]);
    EXPECT_EQ(shotgun[3]->name, "ShotgunPumpSprite_Runtime");

    // Six null entries keep the slots of the laser countable even though a source was given,
    // whereas the dagger gets no slots at all.
    EXPECT_EQ(Weapons::GetRuntimePartSprites(Enemy::Laser, given[1], nullptr), std::vector<SpritePtr>(6));
    EXPECT_TRUE(Weapons::GetRuntimePartSprites(Enemy::Dagger, given[1], nullptr).empty());
    EXPECT_THROW(Weapons::ReferencePolygon({1, 2, 3, 4, 5, 6, 7}), std::invalid_argument);
}

TEST_F(DrawnArtTest, TheDrawnHeavyCoreIsNeutralAndItsGripWhole) {
    const SpritePtr receiver = Weapons::GetRuntimeSprite(HeavyCoreReceiver);
    EXPECT_EQ(PixelAt(receiver, {-0.3f, 0}), White);
    // One step of an eight-bit channel is 1/255, about 0.0039, so the tolerance allows for
    // rounding to a neighbouring step.
    EXPECT_NEAR(PixelAt(receiver, {0, 0}).ToColor().b, 0.712f, 0.004f);

    const SpritePtr grip = Weapons::GetRuntimeSprite(HeavyCoreGrip);
    EXPECT_EQ(PixelAt(grip, {-0.3f, -0.3f}), (Pixel{88, 62, 43, 255}));
    // The bounds must reach below the point sampled next, or PixelAt would read outside the
    // texture.
    ASSERT_LT(grip->Bounds().Bottom(), -0.455f);
    EXPECT_EQ(PixelAt(grip, {-0.3f, -0.445f}), White);
}

TEST_F(DrawnArtTest, TheDrawnCrystalHasItsCoreInside) {
    const SpritePtr crystal = Weapons::GetRuntimeSprite(LaserCrystal);
    // The centre is derived from the collider path, so the drawn core has to sit in the middle of
    // the shape that collides.
    const Vec2 center = BoundsOf(Weapons::ColliderPathsFor(LaserCrystal)[0]).Center();
    EXPECT_EQ(PixelAt(crystal, center), (Pixel{255, 196, 32, 255}));
    EXPECT_EQ(PixelAt(crystal, center + Vec2{0, 0.018f}), (Pixel{255, 92, 16, 255}));
    EXPECT_EQ(PixelAt(crystal, {0.45f, 0.0125f}).a, 0);
}

TEST_F(DrawnArtTest, DaggerPartsOverlapByThreeColumnsAndFollowTheLatestSource) {
    using enum DaggerVisualPart2D;
    const SpritePtr source = Filled(384, 96, White);
    const SpritePtr handle = DaggerSpriteArt2D::GetRuntimeSprite(Handle, source);
    for (const int x : {23, 175}) EXPECT_EQ(handle->texture->At(x, 5), White);
    for (const int x : {22, 176}) EXPECT_EQ(handle->texture->At(x, 5).a, 0);
    EXPECT_EQ(DaggerSpriteArt2D::GetRuntimeSprite(Handle, source), handle);

    // Without a source the same part must come back as the drawn grey one, not as the white cut
    // made just before.
    EXPECT_EQ(PixelAt(DaggerSpriteArt2D::GetRuntimeSprite(Handle), {-0.3f, 0}), (Pixel{103, 103, 103, 255}));
    // A number that stands for no part gives a null sprite, even with a valid source.
    EXPECT_FALSE(DaggerSpriteArt2D::GetRuntimeSprite(DaggerVisualPart2D{4}, source));
}

} // namespace
} // namespace Wexmoral::TwoD
