#pragma name Wexmoral/TwoD/KineticPulse
#pragma blend additive
#include "include/map_shapes.glsl"

uniform float _WarningProgress = 0.0;
uniform float _WarningPulse = 0.0;
// Below 0 while no pulse is under way.
uniform float _ReleaseProgress = -1.0;
uniform float _Opacity = 1.0;

// The circle fills from the centre, and fires when it is full.
float Warning(float r, float radius) {
    float front = _WarningProgress * radius - r;
    float fill = (0.04 + 0.12 * Glow(front, 0.5)) * Inside(front) + 0.4 * Line(front, 0.03);
    return fill * min(_WarningProgress * 6.0, 1.0) * (0.7 + 0.6 * _WarningPulse);
}

float Release(float r, float radius) {
    if (_ReleaseProgress < 0.0) return 0.0;
    float left = 1.0 - _ReleaseProgress;
    float front = radius * (1.0 - left * left * left) - r;
    return left * (1.5 * Glow(front, 0.09) + (0.08 + 0.45 * Glow(front, 0.6)) * Inside(front));
}

vec4 Shade() {
    vec2 p = PiecePoint();
    float r = length(p);
    float radius = FieldRadius();
    float toRim = radius - r;
    float turn = atan(p.y, p.x) / FullTurn;

    float ticks = Line(ToNearest(turn, 1.0 / 48.0) * FullTurn * r, 0.025) * Line(toRim - 0.14, 0.14);
    float ground = 0.015 + 0.04 * Glow(toRim, 0.4) + 0.07 * Line(ToNearest(r, radius / 3.0), 0.018);
    float rim = (Line(toRim, 0.03) + 0.7 * ticks) * (0.3 + _WarningProgress * (0.3 + 0.6 * _WarningPulse));

    float light = (ground + Warning(r, radius)) * Inside(toRim) + rim + Release(r, radius) * Inside(toRim + 0.18);
    return vec4(vColor.rgb * light, vColor.a * _Opacity);
}
