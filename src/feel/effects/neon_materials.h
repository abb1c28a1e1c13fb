#pragma once

#include <string_view>

#include "engine/render/material.h"

/// The materials that the arena's templates share, one of each for the life of the engine. The visual preset tunes
/// their brightness: to change one for a single renderer, use that renderer's `properties`.
namespace Wexmoral::TwoD::NeonMaterials {

/// Additive: texture times vertex colour times "_Color" and "_Intensity", with alpha times "_AlphaBoost".
constexpr std::string_view NeonShaderName = "Wexmoral/TwoD/NeonSprite";
constexpr std::string_view PlayerShaderName = "Wexmoral/TwoD/PlayerBody";
constexpr std::string_view FrameShaderName = "Wexmoral/TwoD/ArenaFrame";
/// The frame's parts, drawn apart while only its comets move: the still tube, and the comets.
constexpr std::string_view FrameStillShaderName = "Wexmoral/TwoD/ArenaFrameStill";
constexpr std::string_view FrameFlowShaderName = "Wexmoral/TwoD/ArenaFrameFlow";

/// The fighters' bodies.
MaterialPtr Player();
/// Glowing sprites: shots, flashes, rings.
MaterialPtr Vfx();
MaterialPtr Trail();
/// Soft round sparks.
MaterialPtr Particle();
/// The arena's frame.
MaterialPtr Frame();

/// A gentle glow that no preset touches: for lines and meshes that bring their own brightness.
MaterialPtr Plain();
/// The same with the shape of a spark.
MaterialPtr PlainSpark();

} // namespace Wexmoral::TwoD::NeonMaterials
