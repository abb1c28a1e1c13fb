/*
 * Paints the player figure in code: a pixel's alpha is the share of its sample points that lie
 * inside a round head or a tapered body, and the content cache keeps the sprite under one fixed
 * name.
 */
#include "ui/menus/selection/player_silhouette.h"

#include "engine/content/content.h"

namespace Wexmoral::UI {
namespace {

constexpr const char* Name = PlayerSilhouetteName;
constexpr int Width = 64, Height = 96;
constexpr int Supersampling = 4;

// In pixels, from the lower-left corner.
constexpr Vec2 HeadCenter{32, 75};
constexpr float HeadRadius = 13;
constexpr float BodyBottom = 7, ShoulderStart = 31, ShoulderTop = 58;
constexpr float BottomHalfWidth = 26, ShoulderHalfWidth = 23;

// Tapers from 26 at the bottom to 23 at the shoulders, then follows a quarter ellipse down to 0 at
// the top. Both branches give 23 at y = 31, so the outline has no step. Above ShoulderTop the root
// would get a negative number.
float BodyHalfWidth(float y) {
    if (y <= ShoulderStart) return Lerp(BottomHalfWidth, ShoulderHalfWidth, InverseLerp(BodyBottom, ShoulderStart, y));
    return ShoulderHalfWidth * std::sqrt(1 - Square(InverseLerp(ShoulderStart, ShoulderTop, y)));
}

bool IsInsidePlayerSilhouette(Vec2 point) {
    if ((point - HeadCenter).LengthSquared() <= Square(HeadRadius)) return true;
    return point.y >= BodyBottom && point.y <= ShoulderTop &&
           std::abs(point.x - HeadCenter.x) <= BodyHalfWidth(point.y);
}

// Tests the centres of 4 x 4 subcells; 4 hits out of 16 give 63.75, rounded to 64.
std::uint8_t AlphaAt(int x, int y) {
    int hits = 0;
    for (int row = 0; row < Supersampling; ++row) {
        for (int column = 0; column < Supersampling; ++column)
            hits += IsInsidePlayerSilhouette({x + (column + 0.5f) / Supersampling, y + (row + 0.5f) / Supersampling});
    }
    return static_cast<std::uint8_t>(RoundToInt(hits * 255.0 / (Supersampling * Supersampling)));
}

} // namespace

SpritePtr PlayerSilhouetteSprite() {
    return Content::Get().Cached<const Sprite>(Name, [] {
        const auto texture = std::make_shared<Texture>(Name, Width, Height);
        texture->filter = TextureFilter::Bilinear;
        for (int y = 0; y < Height; ++y) {
            // Pixels outside are white too, with alpha 0, so filtering brings no dark fringe to
            // the edge.
            for (int x = 0; Pixel & pixel : texture->EditRow(y)) pixel = {255, 255, 255, AlphaAt(x++, y)};
        }
        return Sprite::Create(Name, texture, 100);
    });
}

} // namespace Wexmoral::UI
