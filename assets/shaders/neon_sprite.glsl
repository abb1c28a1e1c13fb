#pragma name Wexmoral/TwoD/NeonSprite
#pragma blend additive

uniform vec4 _Color = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 _EmissionColor = vec4(0.0, 0.0, 0.0, 0.0);
uniform float _Intensity = 1.0;
uniform float _AlphaBoost = 1.0;
uniform float _PulseSpeed = 6.0;
uniform float _PulseIntensity = 0.0;

vec4 Shade() {
    vec4 base = MainTexture(vUv) * vColor * _Color;
    float pulse = 1.0 + _PulseIntensity * sin(uTime * _PulseSpeed);
    vec3 light = (base.rgb + _EmissionColor.rgb * _EmissionColor.a) * _Intensity * pulse;
    return vec4(light, clamp(base.a * _AlphaBoost, 0.0, 1.0));
}
