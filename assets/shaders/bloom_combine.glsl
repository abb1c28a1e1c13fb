#pragma name Engine/BloomCombine
#pragma blend opaque
#include "include/glow.glsl"

vec4 Shade() { return vec4(WithGlow(vUv), 1.0); }
