#pragma name Engine/BloomShrink
#pragma blend opaque
#include "include/blur.glsl"

vec4 Shade() { return vec4(mix(texture(_MainTex, vUv).rgb, Blurred(vUv, 1.25), 0.75), 1.0); }
