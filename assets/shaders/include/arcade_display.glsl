// The screen filter's look of an arcade tube, after the bloom: it adds the bloom's glow itself.
#include "include/glow.glsl"
#include "include/arcade_shades.glsl"

uniform float _RgbSplitStrength = 0.0;
uniform float _TransitionGlitchStrength = 0.0;
// The rasteriser would work out again for every pixel what stays the same over a frame, so the frame does it once: the
// tick that the glitch scatters, the scanlines over the screen's height and their shade's polynomial at the frame's
// strength. The defaults are the usual look on a screen 1080 rows high.
uniform float _Tick = 0.0;
uniform float _Scanlines = 360.0;
uniform vec3 _ScanlineShade = vec3(1.0, -0.7425, 0.0);

// The colours with the glow over them, and the glow's alpha where the picture is read unsplit; each screen filter's
// program has its own.
vec4 SplitColors(vec2 uv);
// Where on the picture a point of the glass looks; only the dearer program tears its rows apart.
vec2 Glitched(vec2 uv);

vec4 Shade() {
    // The middles of the edges stay where they are and the corners draw in, so no text at an edge is cut off.
    vec2 centered = vUv * 2.0 - 1.0;
    vec2 squared = centered * centered;
    vec2 fromCentre = 0.5 * centered * (1.0 + _Curvature * squared.yx);
    vec2 uv = 0.5 + fromCentre;
    vec2 onGlass = clamp((0.5 - abs(fromCentre)) * uTargetSize + 0.5, 0.0, 1.0);
    vec4 colors = SplitColors(Glitched(uv));

    // Scanlines follow whole pixel rows: curved ones would beat against the screen's own. A row's shade is a
    // polynomial in the square of its distance from the middle of its scanline.
    float fromMiddle = fract(vUv.y * _Scanlines) - 0.5;
    float u = fromMiddle * fromMiddle;
    float scanlines = _ScanlineShade.x + u * (_ScanlineShade.y + u * _ScanlineShade.z);
    // The glow's alpha has the slow shades where the picture is read, unless there is no glow or its rows are torn.
#if defined(_GlowIntensity_IS_ZERO) || defined(TEARS_ROWS)
    float slowShades = SlowShades(squared, uv.y);
#else
    float slowShades = colors.a;
#endif

    float shade = scanlines * slowShades * onGlass.x * onGlass.y;
    return vec4(min(colors.rgb, 1.1) * shade, 1.0);
}
