/*
 * Paints a small face in one of several expressions and keeps the finished sprites in a sheet held
 * by the content cache. Prewarm fills the empty slots by calling Draw, while Get only reads a slot
 * and so yields null until Prewarm has run. Draw itself leaves the sheet alone and makes a new
 * texture at each call.
 */
#include "feel/art/sage_face_art_2d.h"

#include <array>

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/render/painter.h"

namespace Wexmoral::TwoD::SageFaceArt2D {
namespace {

using enum Expression;

// In the order of Expression, whose values index both this list and the sheet. Its size also sets
// the number of slots.
constexpr std::array ExpressionNames = {"Relaxed", "Focused", "Blink"};

constexpr Color Ink{0.16f, 0.065f, 0.15f};
constexpr Color Cream{1, 0.97f, 0.91f};
constexpr Color Blush{1, 0.47f, 0.57f, 0.8f};

// All lengths are pixels from the lower left.
constexpr float MiddleX = 90;
constexpr float EyeXs[] = {60, 116};
constexpr Vec2 Cheeks[] = {{35, 20}, {143, 20}};

using Sheet = std::array<SpritePtr, ExpressionNames.size()>;

Sheet& Sprites() {
    return *Content::Get().Cached<Sheet>("SageFaces", [] { return std::make_shared<Sheet>(); });
}

void DrawEye(Painter& painter, float x, Expression expression) {
    if (expression == Blink) return painter.Curve({x - 12, 34}, {x, 27}, {x + 12, 34}, 1.8f, Ink);

    const bool focused = expression == Focused;
    painter.Ellipse({x, 35}, {12, focused ? 12.0f : 14.0f}, Cream);
    painter.Ellipse({x + 3, 34}, {7.2f, focused ? 8.7f : 10.5f}, Ink);
    painter.Ellipse({x + 0.4f, 38.5f}, {2, 2.4f}, Cream);
    if (!focused) return painter.Curve({x - 10, 54}, {x, 57}, {x + 10, 54}, 1.2f, Ink);

    // Lowers the inner end of each brow: at x = 60 frown is 2 and the line falls from 57 to 53, at
    // x = 116 it is -2 and the line rises from 53 to 57.
    const float frown = 2 * Sign(MiddleX - x);
    painter.Curve({x - 10, 55 + frown}, {x, 54}, {x + 10, 55 - frown}, 1.2f, Ink);
}

} // namespace

void Prewarm() {
    Sheet& sheet = Sprites();
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        if (!sheet[i]) sheet[i] = Draw(static_cast<Expression>(i));
    }
}

SpritePtr Get(Expression expression) {
    return Sprites().at(static_cast<int>(expression));
}

SpritePtr Draw(Expression expression) {
    const std::string name = fmt::format("SageFace_{}_Runtime", ExpressionNames.at(static_cast<int>(expression)));
    const auto texture = std::make_shared<Texture>(name, Width, Height);
    texture->filter = TextureFilter::Bilinear;

    Painter painter(*texture);
    for (const Vec2 cheek : Cheeks) painter.Ellipse(cheek, {8, 3.5f}, Blush);
    for (const float x : EyeXs) DrawEye(painter, x, expression);
    painter.Curve({76, 19}, {MiddleX, 6}, {105, expression == Focused ? 21.0f : 19.0f}, 1.7f, Ink);
    return Sprite::Create(name, texture, PixelsPerUnit);
}

} // namespace Wexmoral::TwoD::SageFaceArt2D
