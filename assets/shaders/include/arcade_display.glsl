// The screen filter's look of an arcade tube, after the bloom: it adds the bloom's glow itself.
#include "include/glow.glsl"

uniform float _Curvature = 0.02;
uniform float _ScanlineStrength = 0.055;
uniform float _VignetteStrength = 0.16;
uniform float _RollingBandStrength = 0.012;
uniform float _FlickerStrength = 0.006;
uniform float _RgbSplitStrength = 0.0;
uniform float _TransitionGlitchStrength = 0.0;
// What stays the same over a frame is worked out once for it, as the rasteriser would do it again for every pixel:
// the flicker's scatter of the frame's tick (-1..1), the tick itself, the rolling band's phase (0..1) and the
// scanlines' turns a pixel row.
uniform float _FlickerScatter = 0.0;
uniform float _Tick = 0.0;
uniform float _RollingBandPhase = 0.0;
uniform float _ScanlineTurnsPerRow = 2.0943951;

// The colours with the glow over them; each screen filter's program has its own.
vec3 SplitColors(vec2 uv);
// Where on the picture a point of the glass looks; only the dearer program tears its rows apart.
vec2 Glitched(vec2 uv);

vec4 Shade() {
    // The middles of the edges stay where they are and the corners draw in, so no text at an edge is cut off.
    vec2 centered = vUv * 2.0 - 1.0;
    vec2 uv = 0.5 + 0.5 * centered * (1.0 + _Curvature * centered.yx * centered.yx);
    vec2 onGlass = clamp(min(uv, 1.0 - uv) * uTargetSize + 0.5, 0.0, 1.0);
    uv = Glitched(uv);

    // Scanlines follow whole pixel rows: curved ones would beat against the screen's own.
    float scanline = 0.5 + 0.5 * cos(_ScanlineTurnsPerRow * gl_FragCoord.y);
    float vignette = smoothstep(0.25, 2.0, dot(centered, centered));
    float band = 1.0 - smoothstep(0.0, 0.12, abs(fract(uv.y + _RollingBandPhase) - 0.5));

    float brightness = (1.0 - 2.0 * _ScanlineStrength * scanline) * (1.0 - 2.0 * _VignetteStrength * vignette);
    brightness *= 1.0 + 4.0 * _RollingBandStrength * band + _FlickerStrength * _FlickerScatter;
    return vec4(min(SplitColors(uv), 1.1) * brightness * onGlass.x * onGlass.y, 1.0);
}
