#pragma name Wexmoral/TwoD/ArcadeDisplaySplit
#pragma blend opaque
// A hit's split shows no glitch, and with the bloom off the glow is not read at all.
#pragma specialise _GlowIntensity _TransitionGlitchStrength
// Torn rows read the glow's alpha off where they look.
#ifndef _TransitionGlitchStrength_IS_ZERO
#define TEARS_ROWS
#endif
#include "include/arcade_display.glsl"

// The filter while a hit splits the colours: red and blue are read, glow and all, from either side.
vec4 SplitColors(vec2 uv) {
    vec2 split = vec2(_RgbSplitStrength, 0.0);
    vec4 middle = WithGlowAndAlpha(uv);
    return vec4(WithGlow(uv + split).r, middle.g, WithGlow(uv - split).b, middle.a);
}

float Scatter(float n) { return fract(sin(n * 12.9898) * 43758.5453) * 2.0 - 1.0; }

// A transition's glitch shifts bands of rows sideways. Even tested for, it cost the ordinary frame a share of its
// pass, so only this program has it, and a program of its own for when it shows.
vec2 Glitched(vec2 uv) {
    if (_TransitionGlitchStrength > 0.0) uv.x += _TransitionGlitchStrength * Scatter(floor(uv.y * 28.0) + _Tick);
    return uv;
}
