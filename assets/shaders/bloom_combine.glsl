#pragma name Engine/BloomCombine
#pragma blend opaque

uniform sampler2D _Glow;
uniform float _Intensity = 1.0;

const float Toe = 0.035;

vec4 Shade() {
    // Colours are shown as stored, which would hide the faint skirt of a glow: lift it, keeping its hue.
    vec3 glow = texture(_Glow, vUv).rgb;
    glow *= inversesqrt(max(glow.r, max(glow.g, glow.b)) + Toe);
    return vec4(texture(_MainTex, vUv).rgb + glow * _Intensity, 1.0);
}
