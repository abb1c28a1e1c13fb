#pragma name Wexmoral/TwoD/ArcadeDisplay
#pragma blend opaque
// With the bloom off, the glow is not read at all.
#pragma specialise _GlowIntensity
#include "include/arcade_display.glsl"

// Each texture read is most of this pass's cost: with the colours whole, the picture and the glow are read once each.
vec4 SplitColors(vec2 uv) { return WithGlowAndAlpha(uv); }
vec2 Glitched(vec2 uv) { return uv; }
