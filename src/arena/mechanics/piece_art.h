#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite_renderer.h"

/// The parts that map pieces are drawn from.
namespace Wexmoral::TwoD::PieceArt {

// Sorting orders: all behind the fighters.
constexpr int FieldOrder = 0, BlockOrder = 1, DetailOrder = 2, HighlightOrder = 3;

/// What a block's face tells the player about it. The values are the shader's.
enum class Pattern { Plain, Bricks, Stripes, Mirror, Ruler };

// The shaders that pieces draw with, by the names that `SharedMaterial` takes.
constexpr std::string_view BlockShader = "MapBlock", CracksShader = "MapCracks", AreaShader = "MapArea",
                           GravityWellShader = "GravityWell", KineticPulseShader = "KineticPulse",
                           TimeLensShader = "TimeLens", PhaseBarrierShader = "PhaseBarrier",
                           OverloadScreenShader = "OverloadScreen";

// The pictures of art/mechanics that pieces show, by the names that `AddSprite` takes.
constexpr std::string_view BlockSprite = "Block2D", BumperSprite = "Bumper", BunkerCannonSprite = "BunkerCannon",
                           BunkerDomeSprite = "BunkerDome", ChevronSprite = "Chevron", CoreSprite = "Core",
                           DotSprite = "Dot", GateLockSprite = "GateLock", NodeSprite = "Node",
                           OrbitRingSprite = "OrbitRing", PivotSprite = "Pivot";

/// "art/mechanics/<name>", the address of a piece's picture.
std::string SpriteAddress(std::string_view name);
/// "Wexmoral/TwoD/<name>", the shader of a piece's art.
std::string ShaderName(std::string_view name);
/// The one material of that shader.
MaterialPtr SharedMaterial(std::string_view name);
MaterialPtr BlockMaterial(Pattern pattern);

/// Draws a stretchable box on the object itself; without a material it is flat.
SpriteRenderer& AddBlock(SceneObject& object, Vec2 size, Color color, MaterialPtr material, int order = BlockOrder);
/// Adds a child that shows a sprite of art/mechanics.
SpriteRenderer& AddSprite(SceneObject& parent, std::string name, std::string_view sprite, Color color, int order,
                          Vec2 position = {}, float scale = 1);
/// Adds a child on which a shader draws a round field.
SpriteRenderer& AddRoundField(SceneObject& parent, float radius, Color color, std::string_view shaderName);

/// The centres of equal stretches, each of about `spacing`, that make up a length about 0.
std::vector<float> SpreadAlong(float length, float spacing);

} // namespace Wexmoral::TwoD::PieceArt
