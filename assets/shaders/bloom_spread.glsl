#pragma name Engine/BloomSpread
#pragma blend mix
#include "include/blur.glsl"

// The share of the smaller level's spread in the larger one: the scatter.
uniform float _Mix = 0.6;

vec4 Shade() { return vec4(Blurred(vUv, SpreadReach), 1.0); }
