#pragma name Wexmoral/TwoD/ArenaFrameFlow
#pragma blend additive
// The arena frame's two comets alone, drawn each frame over the stretches of its band where they show, while the
// rest of the frame is kept with the backdrop (arena_frame_still.glsl).

uniform vec4 _FlowColor = vec4(0.18, 1.25, 2.05, 1.0);
uniform vec4 _HotColor = vec4(2.65, 3.1, 3.25, 1.0);
uniform float _FlowIntensity = 1.35;
uniform float _AlphaBoost = 1.0;
uniform float _FrameVisualTime = 0.0;

#include "include/arena_frame.glsl"

vec4 Shade() {
    Band band = BandHere();

    float comet = Comet(Around(band.p, band.halfSize), _FrameVisualTime);
    vec3 color = CometLight(comet, Tube(band.d, band.pixel), Glow(band.d), Core(band.d, band.pixel), _FlowColor.rgb,
                            _HotColor.rgb) *
                 _FlowIntensity;
    return vec4(color * vColor.rgb, vColor.a * _AlphaBoost);
}
