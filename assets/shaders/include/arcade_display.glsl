// The screen filter's look of an arcade tube, after the bloom: it adds the bloom's glow itself.
#include "include/glow.glsl"

uniform float _Curvature = 0.02;
uniform float _ScanlineStrength = 0.055;
uniform float _VignetteStrength = 0.16;
uniform float _RollingBandStrength = 0.012;
uniform float _FlickerStrength = 0.006;
uniform float _RgbSplitStrength = 0.0;
uniform float _TransitionGlitchStrength = 0.0;

const float FullTurn = 6.2831853;

float Scatter(float n) { return fract(sin(n * 12.9898) * 43758.5453) * 2.0 - 1.0; }

// The colours with the glow over them; each screen filter's program has its own.
vec3 SplitColors(vec2 uv);

vec4 Shade() {
    // The middles of the edges stay where they are and the corners draw in, so no text at an edge is cut off.
    vec2 centered = vUv * 2.0 - 1.0;
    vec2 uv = 0.5 + 0.5 * centered * (1.0 + _Curvature * centered.yx * centered.yx);
    vec2 onGlass = clamp(min(uv, 1.0 - uv) * uTargetSize + 0.5, 0.0, 1.0);

    float tick = mod(floor(uUnscaledTime * 30.0), 251.0);
    if (_TransitionGlitchStrength > 0.0) uv.x += _TransitionGlitchStrength * Scatter(floor(uv.y * 28.0) + tick);

    // Scanlines follow whole pixel rows: curved ones would beat against the screen's own.
    float pitch = max(3.0, floor(uTargetSize.y / 360.0));
    float scanline = 0.5 + 0.5 * cos(FullTurn * vUv.y * uTargetSize.y / pitch);
    float vignette = smoothstep(0.25, 2.0, dot(centered, centered));
    float band = 1.0 - smoothstep(0.0, 0.12, abs(fract(uv.y + uUnscaledTime * 0.125) - 0.5));

    float brightness = (1.0 - 2.0 * _ScanlineStrength * scanline) * (1.0 - 2.0 * _VignetteStrength * vignette);
    brightness *= 1.0 + 4.0 * _RollingBandStrength * band + _FlickerStrength * Scatter(tick);
    return vec4(min(SplitColors(uv), 1.1) * brightness * onGlass.x * onGlass.y, 1.0);
}
