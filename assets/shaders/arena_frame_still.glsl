#pragma name Wexmoral/TwoD/ArenaFrameStill
#pragma blend additive
// The arena frame's tube, glow and core without its comets, for a frame in its first style with no intro or warning
// running: it reads no clock, so it is kept with the backdrop, and only the comets are drawn each frame
// (arena_frame_flow.glsl). Together they give what arena_frame.glsl gives.

uniform vec4 _FrameColor = vec4(0.08, 0.62, 1.05, 1.0);
uniform vec4 _FrameCoreColor = vec4(0.88, 1.05, 1.16, 1.0);
uniform float _BaseIntensity = 0.95;
uniform float _AlphaBoost = 1.0;
uniform float _ShrinkAmount = 0.0;

#include "include/arena_frame.glsl"

vec4 Shade() {
    Band band = BandHere();

    vec3 frame = FrameTint(_FrameColor.rgb, band.p, band.halfSize, 0.0, _ShrinkAmount);
    vec3 color = (frame * (0.85 * Tube(band.d, band.pixel) + 0.2 * Glow(band.d)) +
                  _FrameCoreColor.rgb * 0.3 * Core(band.d, band.pixel)) *
                 _BaseIntensity;
    return vec4(color * vColor.rgb, vColor.a * _AlphaBoost);
}
