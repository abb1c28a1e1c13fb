#pragma name Wexmoral/TwoD/MapCracks
#include "include/map_shapes.glsl"

// Each crack overlay of a cover has a seed of its own.
uniform float _Seed = 0.0;

// A zigzag in -1..1 with corners at uneven heights.
float Jag(float x, float seed) {
    vec2 heights = fract(sin((floor(x) + vec2(0.0, 1.0)) * 12.9898 + seed * 78.233) * 437.585);
    return 2.0 * mix(heights.x, heights.y, fract(x)) - 1.0;
}

vec4 Shade() {
    const float Spacing = 1.5;
    vec2 p = LengthwisePoint();
    float along = p.x + Spacing * fract(_Seed * 0.382);
    float seed = _Seed * 7.0 + round(along / Spacing);
    float slant = 0.7 * Jag(0.0, seed + 3.0);
    float crack = ToNearest(along + slant * p.y + 0.09 * Jag(p.y * 8.0, seed), Spacing);
    float light = Line(crack, 0.035) + 0.35 * Glow(crack, 0.08);
    return vec4(vColor.rgb, vColor.a * min(light, 1.0) * Inside(BoxDepth()));
}
