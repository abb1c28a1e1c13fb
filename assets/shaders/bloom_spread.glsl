#pragma name Engine/BloomSpread
#pragma blend alpha
#include "include/blur.glsl"

uniform float _Scatter = 0.6;

vec4 Shade() { return vec4(Blurred(vUv, 0.6), _Scatter); }
