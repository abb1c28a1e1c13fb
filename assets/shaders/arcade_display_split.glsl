#pragma name Wexmoral/TwoD/ArcadeDisplaySplit
#pragma blend opaque
#include "include/arcade_display.glsl"

// The filter while a hit splits the colours: red and blue are read, glow and all, from either side.
vec3 SplitColors(vec2 uv) {
    vec2 split = vec2(_RgbSplitStrength, 0.0);
    return vec3(WithGlow(uv + split).r, WithGlow(uv).g, WithGlow(uv - split).b);
}
