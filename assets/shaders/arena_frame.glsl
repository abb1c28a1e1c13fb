#pragma name Wexmoral/TwoD/ArenaFrame
#pragma blend additive
// A neon tube along the walls' inner faces, whole: while its second style, the intro or the shrink moves it. Otherwise
// its still part is kept with the backdrop (arena_frame_still.glsl) and only its comets are drawn each frame
// (arena_frame_flow.glsl).
// The shrink's warning is mostly off: compiled apart, the rasteriser skips its sine, which it would otherwise work out
// for every pixel. The second style's terms cost too little to be worth two programs more.
#pragma specialise _ShrinkWarning

uniform vec4 _FrameColor = vec4(0.08, 0.62, 1.05, 1.0);
uniform vec4 _FrameCoreColor = vec4(0.88, 1.05, 1.16, 1.0);
uniform vec4 _FlowColor = vec4(0.18, 1.25, 2.05, 1.0);
uniform vec4 _HotColor = vec4(2.65, 3.1, 3.25, 1.0);
uniform float _FrameStyleBlend = 0.0;
uniform float _BaseIntensity = 0.95;
uniform float _FlowIntensity = 1.35;
uniform float _AlphaBoost = 1.0;
uniform float _FrameVisualTime = 0.0;
uniform float _IntroReveal = 1.0;
uniform float _ShrinkWarning = 0.0;
uniform float _ShrinkAmount = 0.0;
uniform float _ShrinkLockPulse = 0.0;

#include "include/arena_frame.glsl"

vec4 Shade() {
    Band band = BandHere();

    float around = Around(band.p, band.halfSize);
    float tube = Tube(band.d, band.pixel);
    float core = Core(band.d, band.pixel);
    float glow = Glow(band.d);

    // The second style adds a dashed rule outside the tube.
    float dash = smoothstep(0.2, 0.3, abs(fract(around * 96.0 + _FrameVisualTime * 0.25) - 0.5));
    float rule = (1.0 - smoothstep(0.012 - band.pixel, 0.012 + band.pixel, abs(band.outwards - 0.13))) * dash * _FrameStyleBlend;

    float comet = Comet(around, _FrameVisualTime);
    float alarm = _ShrinkWarning * (0.6 + 0.4 * sin(_FrameVisualTime * 14.0));
    vec3 frame = FrameTint(_FrameColor.rgb, band.p, band.halfSize, alarm, _ShrinkAmount);

    vec3 color = (frame * (0.85 * tube + 0.2 * glow + 0.6 * rule) + _FrameCoreColor.rgb * 0.3 * core) * _BaseIntensity;
    color += CometLight(comet, tube, glow, core, _FlowColor.rgb, _HotColor.rgb) * _FlowIntensity;
    color += _HotColor.rgb * _ShrinkLockPulse * (0.6 * tube + 0.3 * glow);

    // The intro draws the tube up both sides from the bottom, with a spark at each tip.
    float behindTip = _IntroReveal * 1.04 - 2.0 * min(around, 1.0 - around);
    color += _HotColor.rgb * (tube + 0.5 * glow) * smoothstep(0.04, 0.0, behindTip);
    return vec4(color * vColor.rgb, vColor.a * _AlphaBoost * smoothstep(0.0, 0.006, behindTip));
}
