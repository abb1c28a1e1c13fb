#pragma name Wexmoral/TwoD/GravityWell
#pragma blend additive
#include "include/map_shapes.glsl"

uniform float _FlowTime = 0.0;
uniform float _Activity = 0.0;
uniform float _Opacity = 1.0;

vec4 Shade() {
    vec2 p = PiecePoint();
    float radius = FieldRadius();
    float r = length(p) / radius;
    float toRim = radius - length(p);

    // Everything runs inwards, so the pull can be read before it is felt.
    float arms = pow(0.5 + 0.5 * sin(3.0 * atan(p.y, p.x) + 11.0 * sqrt(r) + 2.2 * _FlowTime), 5.0);
    float rings = Line(ToNearest(length(p) + 0.5 * _FlowTime, 0.6), 0.02);
    float swirl = (0.17 * arms * (1.15 - r) + 0.12 * rings * r) * smoothstep(0.05, 0.25, r);
    float haze = 0.025 + 0.2 * Glow(r, 0.3) + 0.09 * Glow(toRim, 0.3);
    float rim = 0.45 * Line(toRim, 0.03) + 0.08 * Glow(toRim, 0.08);

    float light = ((swirl + haze) * Inside(toRim) + rim) * (1.0 + 0.8 * _Activity);
    return vec4(vColor.rgb * light, vColor.a * _Opacity);
}
