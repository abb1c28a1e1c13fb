#pragma name Wexmoral/TwoD/OverloadScreen
#pragma blend additive
#include "include/map_shapes.glsl"

uniform float _FlowTime = 0.0;
uniform vec4 _ReadyColor = vec4(0.1, 1.55, 2.2, 1.0);
uniform vec4 _OverloadColor = vec4(1.8, 0.18, 0.75, 1.0);
uniform vec4 _RecoveryColor = vec4(1.55, 0.62, 0.12, 1.0);
uniform float _HitPulse = 0.0;
// 0..1 up the screen.
uniform float _HitCenter = 0.5;
uniform float _Charge01 = 1.0;
uniform float _Overload = 0.0;
uniform float _Recovery = 0.0;
uniform float _Opacity = 1.0;

// The distance to the nearest edge of a honeycomb whose cells are one unit across.
float Honeycomb(vec2 p) {
    const vec2 Period = vec2(1.0, 1.7320508);
    vec2 a = mod(p, Period) - 0.5 * Period;
    vec2 b = mod(p - 0.5 * Period, Period) - 0.5 * Period;
    vec2 cell = abs(dot(a, a) < dot(b, b) ? a : b);
    return 0.5 - max(cell.x, dot(cell, 0.5 * Period));
}

// An open mesh between two hard edges: shots get through, guns do not.
vec4 Shade() {
    const float CellSize = 0.28;
    vec2 p = PiecePoint();
    float depth = BoxDepth();

    float wave = pow(0.5 + 0.5 * sin(1.6 * abs(p.y) - 2.4 * _FlowTime), 3.0);
    float charged = Inside(0.5 * vSize.y * _Charge01 - abs(p.y));
    float mesh = Line(Honeycomb(p / CellSize) * CellSize, 0.018) * (0.07 + 0.2 * wave) + 0.02 + 0.02 * wave;
    float edge = 0.55 * Inside(LineWeight - depth) + 0.12 * exp(-depth * 10.0);
    float hit = _HitPulse * Glow((vShape.y - _HitCenter) * vSize.y, 0.6);

    vec3 color = mix(mix(_ReadyColor.rgb, _RecoveryColor.rgb, _Recovery), _OverloadColor.rgb, _Overload);
    return vec4(color * vColor.rgb * (mesh * charged + edge + hit), vColor.a * _Opacity * Inside(depth));
}
