// The screen filter's look of an arcade tube, after the bloom: it adds the bloom's glow itself.
#include "include/glow.glsl"

uniform float _Curvature = 0.02;
uniform float _RgbSplitStrength = 0.0;
uniform float _TransitionGlitchStrength = 0.0;
// The rasteriser would work out again for every pixel what stays the same over a frame, so the frame does it once: the
// rolling band's phase (0..1), the tick that the glitch scatters, the scanlines over the screen's height, and each
// shade's polynomial at the frame's strengths. The defaults are the usual look on a screen 1080 rows high.
uniform float _RollingBandPhase = 0.0;
uniform float _Tick = 0.0;
uniform float _Scanlines = 360.0;
uniform vec3 _ScanlineShade = vec3(1.0, -0.7425, 0.0);
uniform vec2 _VignetteShade = vec2(-0.96, 0.64);
uniform vec3 _BandShade = vec3(1.048, -0.144, 0.096);

// The colours with the glow over them; each screen filter's program has its own.
vec3 SplitColors(vec2 uv);
// Where on the picture a point of the glass looks; only the dearer program tears its rows apart.
vec2 Glitched(vec2 uv);

vec4 Shade() {
    // The middles of the edges stay where they are and the corners draw in, so no text at an edge is cut off.
    vec2 centered = vUv * 2.0 - 1.0;
    vec2 squared = centered * centered;
    vec2 fromCentre = 0.5 * centered * (1.0 + _Curvature * squared.yx);
    vec2 uv = 0.5 + fromCentre;
    vec2 onGlass = clamp((0.5 - abs(fromCentre)) * uTargetSize + 0.5, 0.0, 1.0);
    uv = Glitched(uv);

    // Scanlines follow whole pixel rows: curved ones would beat against the screen's own. A row's shade is a
    // polynomial in the square of its distance from the middle of its scanline.
    float fromMiddle = fract(vUv.y * _Scanlines) - 0.5;
    float u = fromMiddle * fromMiddle;
    float scanlines = _ScanlineShade.x + u * (_ScanlineShade.y + u * _ScanlineShade.z);
    // The vignette falls with the smoothstep from 0.25 to 2 of the squared distance from the middle, which reaches
    // 2 only at the corners; the rolling band with that from 0 to 0.12 of the distance from its middle row.
    float v = max((squared.x + squared.y - 0.25) * (1.0 / 1.75), 0.0);
    float vignette = 1.0 + v * v * (_VignetteShade.x + _VignetteShade.y * v);
    float b = min(abs(fract(uv.y + _RollingBandPhase) - 0.5) * (1.0 / 0.12), 1.0);
    float band = _BandShade.x + b * b * (_BandShade.y + _BandShade.z * b);

    float shade = scanlines * vignette * band * onGlass.x * onGlass.y;
    return vec4(min(SplitColors(uv), 1.1) * shade, 1.0);
}
