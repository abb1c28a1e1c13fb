#pragma name Wexmoral/TwoD/ArcadeDisplayGlow
#pragma blend mix
// The bloom's last spread for the screen filter: the glow as the bloom's own spread leaves it, and in its alpha the
// filter's slow shades, worked out here for a quarter of the screen's pixels or fewer instead of for each of them.
#include "include/blur.glsl"
#include "include/arcade_shades.glsl"

uniform float _Mix = 0.6;

vec4 Shade() {
    vec2 glass = GlassPointOf(vUv);
    return vec4(Blurred(vUv, SpreadReach), SlowShades(glass * glass, vUv.y));
}
