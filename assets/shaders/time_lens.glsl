#pragma name Wexmoral/TwoD/TimeLens
#pragma blend additive
#include "include/map_shapes.glsl"

uniform float _FlowTime = 0.0;
uniform float _Activity = 0.0;
uniform float _EntryPulse = 0.0;
uniform vec4 _EntryDirection = vec4(0.0, 1.0, 0.0, 0.0);
uniform float _Opacity = 1.0;

const vec3 EntryColor = vec3(1.1, 0.65, 0.25);

float Hand(vec2 p, float turns, float reach) {
    vec2 direction = vec2(sin(turns * FullTurn), cos(turns * FullTurn));
    return Line(length(p - direction * clamp(dot(p, direction), 0.0, reach)), 0.035);
}

// A glass clock face whose hands barely move.
vec4 Shade() {
    vec2 p = PiecePoint();
    float r = length(p);
    float radius = FieldRadius();
    float toRim = radius - r;
    float turn = atan(p.x, p.y) / FullTurn;
    float minutes = 0.15 + 0.035 * _FlowTime;

    float marks = 0.5 * Line(ToNearest(turn, 1.0 / 12.0) * FullTurn * r, 0.04) * Line(toRim - 0.26, 0.26) +
                  0.25 * Line(ToNearest(turn, 1.0 / 60.0) * FullTurn * r, 0.02) * Line(toRim - 0.18, 0.1);
    float hands = max(max(Hand(p, minutes, 0.68 * radius), Hand(p, minutes / 12.0 - 0.18, 0.42 * radius)), Inside(0.08 - r));
    float wake = pow(fract(turn - minutes), 8.0) * Inside(0.68 * radius - r);
    float ripples = 0.5 + 0.5 * sin(r * 7.0 - 0.8 * _FlowTime);
    float glass = 0.04 + 0.14 * Glow(toRim, 0.45) + 0.02 * ripples + 0.07 * wake;
    float light = ((glass + marks + 0.28 * hands) * Inside(toRim) + 0.55 * Line(toRim, 0.035)) * (1.0 + 0.8 * _Activity);

    float fromEntry = distance(p, _EntryDirection.xy * radius);
    float entry = 0.6 * Glow(fromEntry - (1.0 - _EntryPulse) * radius, 0.1) + Glow(fromEntry, 0.9) * Glow(toRim, 0.14);
    return vec4(vColor.rgb * light + EntryColor * entry * _EntryPulse * Inside(toRim + 0.02), vColor.a * _Opacity);
}
