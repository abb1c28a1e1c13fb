/*
 * Draws each attachment type's icon from discs, capsules, arcs and polygons given in a 64 x 64
 * square. CreateSprite makes a texture and hands it to Draw, which fits the square to it, clears
 * it and picks one drawing function by type. Shapes are painted in call order, and an eraser brush
 * cuts holes into what is already there, so bodies have to come before their cut-outs.
 */
#include "feel/art/attachment_icon_art_2d.h"

#include "engine/render/painter.h"

namespace Wexmoral::UI::AttachmentIconArt2D {
namespace {

constexpr Color Solid = Color::White;
constexpr Brush Erase = Brush::Eraser();
constexpr float ArrowHeadLength = 10;
constexpr float BulletHeadLength = 8;
constexpr float BulletShaftInset = 7; ///< keeps the shaft's round end inside the head

void DrawTripleShot(Painter& canvas) {
    for (const float x : {16, 32, 48}) canvas.Disk({x, 32}, 5.5f, Solid);
}

void DrawShotgun(Painter& canvas) {
    constexpr Vec2 Muzzle{22, 32};
    constexpr Vec2 Pellets[] = {{51, 18}, {55, 32}, {51, 46}};
    canvas.Polygon({{8, 27}, {19, 27}, {25, 32}, {19, 37}, {8, 37}}, Solid);
    // Each line stops 4 units short of its pellet's centre. With its 1.4 radius the round end
    // reaches to 2.6 from the centre, inside the 3.4 disc, so the two join without a gap.
    for (const Vec2 pellet : Pellets) {
        canvas.Capsule(Muzzle, MoveTowards(pellet, Muzzle, 4), 1.4f, Solid);
        canvas.Disk(pellet, 3.4f, Solid);
    }
}

void DrawRapidFire(Painter& canvas) {
    canvas.Polygon({{34, 56}, {14, 29}, {28, 29}, {23, 8}, {50, 38}, {35, 38}, {42, 56}}, Solid);
}

void DrawLaser(Painter& canvas) {
    canvas.Polygon({{7, 32}, {15, 39}, {22, 32}, {15, 25}}, Solid);
    canvas.Capsule({18, 32}, {50, 32}, 2, Solid);
    canvas.Polygon({{52, 20}, {55, 29}, {62, 32}, {55, 35}, {52, 44}, {49, 35}, {42, 32}, {49, 29}}, Solid);
}

void DrawBayonet(Painter& canvas) {
    canvas.Polygon({{21, 26}, {44, 26}, {53, 32}, {44, 38}, {21, 38}}, Solid);
    canvas.Capsule({20, 21}, {20, 43}, 2, Solid);
    canvas.Capsule({7, 32}, {17, 32}, 4, Solid);
    canvas.Disk({6, 32}, 4.6f, Solid);
}

void DrawRepulsor(Painter& canvas) {
    canvas.Capsule({8, 32}, {19, 32}, 4, Solid);
    canvas.Polygon({{19, 28}, {31, 21}, {31, 43}, {19, 36}}, Solid);
    canvas.Capsule({31, 21}, {31, 43}, 1.6f, Solid);
    // The arcs share the centre (31, 32) and span 104 degrees about +x, so the waves open to the
    // right. The widest one reaches x = 57 before its stroke is added.
    for (const float radius : {10, 18, 26}) canvas.Arc({31, 32}, radius, -52, 52, 1.5f, Solid);
}

void DrawEcho(Painter& canvas) {
    // With width 8 a head extends 5.76 either side of its line, so the faint arrow covers y 34.24
    // to 45.76 and the solid one 18.24 to 29.76. They never overlap, and the fainter alpha stays
    // even.
    DrawArrow(canvas, 19, 56, 40, 8, Solid.WithAlpha(0.34f));
    DrawArrow(canvas, 8, 45, 24, 8);
}

void DrawTraction(Painter& canvas) {
    // The start lies right of the end here, which turns this arrow to the left; the next one
    // points right.
    DrawArrow(canvas, 50, 12, 42, 7);
    DrawArrow(canvas, 14, 52, 22, 7);
}

void DrawHeavyCore(Painter& canvas) {
    canvas.Polygon({{18, 45}, {46, 45}, {54, 36}, {32, 8}, {10, 36}}, Solid);
    // The facet lines are erased from the filled gem, so they show as transparent grooves 2 units
    // wide. Drawn before the polygon, they would be covered by it.
    canvas.Capsule({12, 36}, {52, 36}, 1, Erase);
    canvas.Capsule({22, 36}, {32, 9}, 1, Erase);
    canvas.Capsule({42, 36}, {32, 9}, 1, Erase);
}

void DrawAfterburn(Painter& canvas) {
    constexpr Vec2 Flame[] = {{33, 58}, {39, 50}, {45, 44}, {42, 36}, {39, 31}, {44, 26}, {38, 18},
                              {35, 11}, {31, 7},  {29, 9},  {22, 9},  {15, 18}, {18, 28}, {20, 34},
                              {25, 37}, {26, 43}, {27, 50}, {30, 55}, {33, 58}};
    constexpr Vec2 Hollow[] = {{32, 41}, {35, 36}, {38, 32}, {36, 27}, {35, 23}, {32, 19}, {30, 18},
                               {27, 22}, {25, 27}, {27, 31}, {28, 35}, {30, 39}, {32, 41}};
    // Both outlines end on the point they began with, which closes them.
    canvas.BezierPolygon(Flame, Solid);
    canvas.BezierPolygon(Hollow, Erase);
}

void DrawFragmentation(Painter& canvas) {
    constexpr Vec2 Impact{50, 32};
    canvas.Capsule({8, 32}, Impact, 2, Solid);
    canvas.Capsule(Impact, {30, 47}, 2, Solid);
    canvas.Capsule(Impact, {30, 17}, 2, Solid);
    canvas.Disk(Impact, 3.2f, Solid);
    canvas.Capsule({56, 10}, {56, 54}, 1.5f, Solid);
    canvas.Polygon({{23, 53}, {27, 43.5f}, {33, 51.5f}}, Solid);
    canvas.Polygon({{23, 11}, {33, 12.5f}, {27, 20.5f}}, Solid);
}

void DrawRicochet(Painter& canvas) {
    constexpr Vec2 Bounce{31, 16};
    canvas.Capsule({9, 12}, {55, 12}, 1.5f, Solid);
    canvas.Capsule({13, 51}, Bounce, 2, Solid);
    canvas.Capsule(Bounce, {50, 43}, 2, Solid);
    // The disc reaches down to y = 13 and the wall up to y = 13.5, so the bounce point visibly
    // touches the wall.
    canvas.Disk(Bounce, 3, Solid);
    canvas.Polygon({{55, 49}, {46, 44}, {52, 37}}, Solid);
}

void DrawAdvancedShield(Painter& canvas) {
    canvas.Polygon({{32, 57}, {50, 49}, {48, 30}, {42, 18}, {32, 8}, {22, 18}, {16, 30}, {14, 49}}, Solid);
    canvas.Polygon({{32, 48}, {42, 43}, {40, 31}, {36, 23}, {32, 19}, {28, 23}, {24, 31}, {22, 43}}, Erase);
    // The diamond has to follow the eraser, which would otherwise remove it along with the
    // shield's inside.
    canvas.Polygon({{32, 38}, {37, 32}, {32, 26}, {27, 32}}, Solid);
}

void DrawFallback(Painter& canvas) {
    canvas.Disk({32, 32}, 13, Solid);
    canvas.Disk({32, 32}, 7, Erase);
}

} // namespace

SpritePtr CreateSprite(Core::CampaignAttachmentType type, const std::string& name) {
    const auto texture = std::make_shared<Texture>(name, TextureSize, TextureSize);
    texture->filter = TextureFilter::Bilinear;
    Draw(*texture, type);
    return Sprite::Create(name, texture, PixelsPerUnit);
}

void DrawArrow(Painter& canvas, float startX, float endX, float y, float width, Color color) {
    // The sign puts the neck behind the tip for either direction: from 14 to 52 it is at 42, from
    // 50 to 12 at 22. The ends should be more than 10 apart, or the neck falls behind the start.
    const float neck = endX - ArrowHeadLength * Sign(endX - startX);
    // Both are half-heights about `y`: a width of 7 gives a shaft of 1.96 and a head of 5.04 on
    // each side.
    const float shaft = 0.28f * width;
    const float head = 0.72f * width;
    canvas.Polygon({{startX, y - shaft},
                    {neck, y - shaft},
                    {neck, y - head},
                    {endX, y},
                    {neck, y + head},
                    {neck, y + shaft},
                    {startX, y + shaft}},
                   color);
}

void DrawBullet(Painter& canvas, float startX, float y, float tipX, float thickness) {
    canvas.Capsule({startX, y}, {tipX - BulletShaftInset, y}, thickness / 2, Solid);
    const float neck = tipX - BulletHeadLength;
    canvas.Polygon({{neck, y - thickness}, {tipX, y}, {neck, y + thickness}}, Solid);
}

void Draw(Texture& texture, Core::CampaignAttachmentType type) {
    // The largest centred square is used, so the icon keeps its proportions. A 200 x 128 texture
    // gives a side of 128, a scale of 2 pixels per unit and an offset of (36, 0).
    const float side = std::min(texture.Size().x, texture.Size().y);
    Painter canvas(texture, side / LogicalSize, (texture.Size() - Vec2::Splat(side)) / 2);
    // Without this, a reused texture would show its former icon through the new one's gaps.
    canvas.Clear();
    switch (type) {
        using enum Core::CampaignAttachmentType;
        case TripleShot: return DrawTripleShot(canvas);
        case Shotgun: return DrawShotgun(canvas);
        case RapidFire: return DrawRapidFire(canvas);
        case Laser: return DrawLaser(canvas);
        case Bayonet: return DrawBayonet(canvas);
        case Repulsor: return DrawRepulsor(canvas);
        case Echo: return DrawEcho(canvas);
        case Traction: return DrawTraction(canvas);
        case HeavyCore: return DrawHeavyCore(canvas);
        case Afterburn: return DrawAfterburn(canvas);
        case Fragmentation: return DrawFragmentation(canvas);
        case Ricochet: return DrawRicochet(canvas);
        case AdvancedShield: return DrawAdvancedShield(canvas);
        default: return DrawFallback(canvas);
    }
}

} // namespace Wexmoral::UI::AttachmentIconArt2D
