#pragma name Engine/BloomCombine
#pragma blend opaque

uniform sampler2D _Glow;
uniform float _Intensity = 1.0;

vec4 Shade() { return vec4(texture(_MainTex, vUv).rgb + texture(_Glow, vUv).rgb * _Intensity, 1.0); }
