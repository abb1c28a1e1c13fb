#pragma name Wexmoral/TwoD/MapBlock
#include "include/map_shapes.glsl"

// 0 plain, 1 bricks (it breaks), 2 stripes (it moves), 3 mirror (it deflects), 4 ruler (it tilts).
uniform float _Pattern = 0.0;

float Bricks() {
    vec2 size = vec2(max(vSize.x, vSize.y), min(vSize.x, vSize.y));
    vec2 brick = size / max(round(size / vec2(0.5, 0.26)), 1.0);
    vec2 p = LengthwisePoint() + 0.5 * size;
    float stagger = 0.5 * brick.x * mod(floor(p.y / brick.y), 2.0);
    return 0.12 + 0.3 * Line(min(ToNearest(p.x + stagger, brick.x), ToNearest(p.y, brick.y)), 0.022);
}

float Pattern(float depth) {
    vec2 p = LengthwisePoint();
    if (_Pattern < 0.5) return 0.22 * Line(depth - 0.12, 0.018);
    if (_Pattern < 1.5) return Bricks();
    if (_Pattern < 2.5) return 0.36 * Line(ToNearest(p.x + p.y, 0.36) * 0.707, 0.11) * Inside(depth - 0.08);
    if (_Pattern < 3.5) return 0.16 + 0.3 * Glow(ToNearest(p.x + p.y, 0.9), 0.12);
    return 0.5 * Line(ToNearest(p.x, 0.37), 0.025) * Inside(depth - 0.1);
}

vec4 Shade() {
    float depth = BoxDepth();
    float fill = 0.08 + 0.16 * exp(-depth * 12.0) + Pattern(depth);
    return vec4(vColor.rgb * mix(fill, 1.0, Inside(LineWeight - depth)), vColor.a * Inside(depth));
}
