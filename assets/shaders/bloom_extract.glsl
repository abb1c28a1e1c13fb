#pragma name Engine/BloomExtract
#pragma blend opaque

uniform float _Threshold = 0.9;
uniform float _Clamp = 8.0;

vec4 Shade() {
    vec3 color = min(texture(_MainTex, vUv).rgb, _Clamp);
    float brightness = max(color.r, max(color.g, color.b));

    // A soft knee, so that things fade into glowing instead of switching on.
    float knee = 0.5 * _Threshold + 1e-4;
    float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
    float excess = max(brightness - _Threshold, soft * soft / (4.0 * knee));
    return vec4(color * excess / max(brightness, 1e-4), 1.0);
}
