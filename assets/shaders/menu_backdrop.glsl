#pragma name Wexmoral/UI/MenuBackdrop
#pragma blend opaque
// A dim floor grid that runs towards the viewer, under a glow on the horizon.

uniform vec4 _Ground = vec4(0.006, 0.018, 0.032, 1.0);
uniform vec4 _Accent = vec4(0.08, 0.78, 0.88, 1.0);

const float Horizon = -1.9;

vec4 Shade() {
    float below = Horizon - vWorld.y;
    float depth = 3.0 / max(below + 0.35, 1e-3);
    vec2 floorPoint = vec2(vWorld.x * depth * 0.45, depth * 1.6 + uUnscaledTime * 0.22);
    vec2 pixelsToLine = abs(fract(floorPoint) - 0.5) / max(fwidth(floorPoint), 1e-5);
    float grid = smoothstep(1.3, 0.0, min(pixelsToLine.x, pixelsToLine.y)) * smoothstep(0.0, 2.4, below);
    float glow = exp(-abs(below) * (below > 0.0 ? 2.2 : 0.8)) * exp(-0.016 * vWorld.x * vWorld.x);
    return vec4(_Ground.rgb + _Accent.rgb * (0.13 * grid + 0.085 * glow), 1.0);
}
