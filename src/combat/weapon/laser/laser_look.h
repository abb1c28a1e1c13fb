#pragma once

#include <string>
#include <string_view>

#include "combat/projectiles/bullet_behavior.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Wexmoral {
class LineRenderer;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

enum class LaserLineStyle { Beam, Core, Glow, Spark, Dot };

/// Red and orange unless it is a versus player's.
struct LaserColorPalette {
    static LaserColorPalette Resolve(const SceneObject& owner, float charge01, ProjectileColorSemantic2D semantic);

    Color warning{1, 0.12f, 0.015f};
    Color outer{1, 0.2f, 0.025f};
    Color core{1, 0.56f, 0.09f};
    Color impact{1, 0.2f, 0.025f};
};

/// The renderers that beams and their sparks are drawn with. They start hidden, and a setter hides one again when it
/// would be too short, thin or faint to see.
namespace LaserLook {

constexpr std::string_view BeamShaderName = "Wexmoral/TwoD/LaserBeam";

/// Makes the shared materials and sprites ahead of the first shot.
void Prewarm();
/// Forgets those that nothing else holds, once no beam can show: `Prewarm` makes them again.
void LetGoOfPictures();
/// Has the renderer draw ahead the ways in which beams are drawn into a scene of that kind: their layers read
/// pictures of several shapes, and each shape that a program is first drawn over costs the software rasteriser a
/// compile of its machine code, some megabytes of heap for as long as it takes.
void DrawAhead(Renderer::SceneKind scene);

LineRenderer& CreateLine(SceneObject& parent, std::string name, int sortingOrder, LaserLineStyle style);
/// Phones draw each layer a second time, as a stretched sprite.
SpriteRenderer& CreateStrip(SceneObject& parent, std::string name, int sortingOrder, LaserLineStyle style);
SpriteRenderer& CreateDot(SceneObject& parent, std::string name, int sortingOrder);

void SetLine(LineRenderer& line, Vec2 start, Vec2 end, float width, Color color);
void SetStrip(SpriteRenderer& strip, Vec2 start, Vec2 end, float width, Color color);
void SetDot(SpriteRenderer& dot, Vec2 position, float diameter, Color color);

} // namespace LaserLook
} // namespace Wexmoral::TwoD
