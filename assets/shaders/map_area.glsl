#pragma name Wexmoral/TwoD/MapArea
#include "include/map_shapes.glsl"

// A see-through box with a dashed edge, whose streaks drift towards its +y: something passes here, and which way.
vec4 Shade() {
    vec2 p = PiecePoint();
    float depth = BoxDepth();
    float edge = Inside(0.025 - depth) * Line(ToNearest(p.x + p.y, 0.24), 0.14);
    float lane = round(p.x / 0.2);
    float streak = fract(p.y * 0.6 - uTime * 0.8 + fract(lane * 0.618));
    float light = 0.07 + 0.14 * exp(-depth * 7.0) + 0.55 * edge +
                  0.25 * pow(streak, 4.0) * Line(ToNearest(p.x, 0.2), 0.02);
    return vec4(vColor.rgb, vColor.a * light * Inside(depth));
}
