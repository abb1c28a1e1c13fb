/*
 * Paints enemy pictures from boxes and columns of pixels into small textures and wraps them as
 * sprites. The public functions end in Drawn, which asks the content cache by sprite name and
 * paints only when the cache calls for it. The whole grenade and its separate parts use the same
 * drawing functions on the same sheet size, so they line up.
 */
#include "campaign/enemies/bodies/enemy_sprites.h"

#include "engine/content/content.h"
#include "engine/render/painter.h"
#include "feel/art/special_enemy_weapon_art_2d.h"

namespace Wexmoral::TwoD {
namespace {

constexpr Color WoodBrown = Color::FromBytes(154, 99, 56);

struct Sheet {
    int width, height;
    float pixelsPerUnit;
};

// Width over pixels per unit gives the size in the world: the pistol and grenade sheets are 1 unit
// wide, the dagger's 112 / 96, about 1.17.
constexpr Sheet PistolSheet{96, 56, 96};
constexpr Sheet DaggerSheet{112, 32, 96};
constexpr Sheet GrenadeSheet{128, 56, 128};
constexpr Sheet SparkSheet{16, 16, 128};
constexpr Sheet WeaponSheet{SpecialEnemyWeaponArt2D::TextureWidth, SpecialEnemyWeaponArt2D::TextureHeight,
                            SpecialEnemyWeaponArt2D::PixelsPerUnit};

template <class Draw>
SpritePtr Drawn(const std::string& spriteName, const std::string& textureName, Sheet sheet, Draw draw) {
    // The name alone is the key, so two different drawings must not share one: the second would
    // get the first one's picture.
    return Content::Get().Cached<Sprite>(spriteName, [&] {
        const auto texture = std::make_shared<Texture>(textureName, sheet.width, sheet.height);
        // Point filtering keeps the pixel edges hard when the sprite is scaled.
        texture->filter = TextureFilter::Point;
        draw(*texture);
        return Sprite::Create(spriteName, texture, sheet.pixelsPerUnit);
    });
}

template <class Draw>
SpritePtr Drawn(const std::string& stem, Sheet sheet, Draw draw) {
    // The stem "DaggerEnemy" gives "DaggerEnemySprite" and "DaggerEnemyTexture".
    return Drawn(stem + "Sprite", stem + "Texture", sheet, draw);
}

void Fill(Texture& texture, std::initializer_list<Rect> boxes, Color color = Color::White) {
    for (const Rect& box : boxes) Painter(texture).Box(box, Brush::Hard(color));
}

/// One pixel wide, reaching that far above and below a row.
void FillColumn(Texture& texture, int x, int middleRow, int reach) {
    // The row itself adds one pixel: a reach of 4 fills 9 pixels, a reach of 0 just one.
    Fill(texture, {{static_cast<float>(x), static_cast<float>(middleRow - reach), 1, 2.0f * reach + 1}});
}

void DrawPistol(Texture& texture) {
    // Boxes are x, y, width and height. The receiver ends at column 64 and the barrel starts at
    // 63, so no gap opens between them.
    constexpr Rect Receiver{24, 30, 41, 8}, Barrel{63, 32, 17, 4}, Grip{36, 17, 9, 15}, Trigger{44, 27, 13, 4};
    Fill(texture, {Receiver, Barrel, Grip, Trigger});
}

void DrawDagger(Texture& texture) {
    constexpr Rect Handle{12, 12, 22, 8}, Guard{30, 8, 5, 16}, Blade{35, 13, 58, 6};
    constexpr int TipStart = 93, TipEnd = 107;
    Fill(texture, {Handle, Guard, Blade});
    // The blade's box ends at column 92 and the tip carries on from 93. Its reach falls from 4
    // through 2 at column 100 to 0 at 107, so the columns shrink from 9 pixels to 5 to 1.
    for (int x = TipStart; x <= TipEnd; ++x)
        FillColumn(texture, x, texture.Height() / 2, RoundToInt(Lerp(4, 0, InverseLerp(TipStart, TipEnd, x))));
}

void DrawGrenadeHead(Texture& texture) {
    Fill(texture, {{88, 12, 28, 32}, {84, 16, 36, 24}, {82, 20, 6, 16}});
}

void DrawGrenadeHandle(Texture& texture) {
    Fill(texture, {{16, 23, 70, 10}}, WoodBrown);
}

void DrawGrenadeEndCap(Texture& texture) {
    Fill(texture, {{8, 21, 12, 14}, {10, 19, 8, 18}});
}

void DrawGrenade(Texture& texture) {
    // The handle goes first, because the head and the end cap overlap its ends and must cover the
    // wood.
    DrawGrenadeHandle(texture);
    DrawGrenadeHead(texture);
    DrawGrenadeEndCap(texture);
}

void DrawSpark(Texture& texture) {
    constexpr int Center = 8, Radius = 5;
    // Makes a diamond: 11 pixels tall in the middle column, 1 pixel at columns 3 and 13.
    for (int x = -Radius; x <= Radius; ++x) FillColumn(texture, Center + x, Center, Radius - std::abs(x));
}

SpritePtr WholeWeapon(CampaignEnemyType2D type, const std::string& name) {
    return Drawn(name + "EnemySprite_Runtime", name + "EnemyTexture", WeaponSheet,
                 [type](Texture& texture) { SpecialEnemyWeaponArt2D::DrawCombined(texture, type); });
}

} // namespace

SpritePtr EnemySprites::CreateEnemySprite(CampaignEnemyType2D type) {
    using enum CampaignEnemyType2D;
    switch (type) {
        case Shotgun: return WholeWeapon(type, "Shotgun");
        case Laser: return WholeWeapon(type, "Laser");
        case Repulsor: return WholeWeapon(type, "Repulsor");
        case HeavyCore: return WholeWeapon(type, "HeavyCore");
        case Dagger: return Drawn("DaggerEnemy", DaggerSheet, DrawDagger);
        case Grenade: return Drawn("DeathGrenadeEnemy", GrenadeSheet, DrawGrenade);
        // Passes both names in full, as they do not follow the stem rule. Types without a case of
        // their own also end here.
        default: return Drawn("PistolEnemySprite", "PistolEnemySpriteTexture", PistolSheet, DrawPistol);
    }
}

// Painted on the full grenade sheet, not a cropped one, so that the part keeps its place relative
// to the others.
SpritePtr EnemySprites::GrenadeHead() {
    return Drawn("DeathGrenadeHead", GrenadeSheet, DrawGrenadeHead);
}

SpritePtr EnemySprites::GrenadeHandle() {
    return Drawn("DeathGrenadeWoodHandle", GrenadeSheet, DrawGrenadeHandle);
}

SpritePtr EnemySprites::GrenadeEndCap() {
    return Drawn("DeathGrenadeEndCap", GrenadeSheet, DrawGrenadeEndCap);
}

SpritePtr EnemySprites::GrenadeFuseSpark() {
    return Drawn("DeathGrenadeFuseSpark", SparkSheet, DrawSpark);
}

} // namespace Wexmoral::TwoD
