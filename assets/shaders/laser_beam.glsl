#pragma name Wexmoral/TwoD/LaserBeam
#pragma blend additive

uniform vec4 _Color = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 _EmissionColor = vec4(0.0, 0.0, 0.0, 0.0);
uniform float _Intensity = 2.0;
uniform float _AlphaBoost = 1.0;
uniform float _CorePower = 1.0;
uniform float _PulseSpeed = 0.0;
uniform float _PulseIntensity = 0.0;
uniform float _ScrollSpeed = 0.0;
uniform float _EdgeNoise = 0.0;

vec4 Shade() {
    float along = vShape.x * vSize.x - uTime * _ScrollSpeed;
    float ripple = 0.5 + 0.5 * sin(along * 9.0) * sin(along * 23.0);
    // From the pixel's nearest edge, or a warning line thinner than a pixel would fall between the samples.
    float across = max(abs(vShape.y * 2.0 - 1.0) - fwidth(vShape.y), 0.0) * (1.0 + _EdgeNoise * ripple);

    // The root lifts the faintest masks (the sparks') into view; the profile keeps a strip's edges soft.
    float mask = pow(MainTexture(vUv).a, 0.4 * _CorePower);
    float profile = pow(max(1.0 - across * across, 0.0), 1.5 * _CorePower);
    float coverage = min(mask, profile);

    // The middle of a bright layer burns towards white, while its flanks keep the hue.
    vec3 hue = vColor.rgb * _Color.rgb;
    float peak = max(max(hue.r, hue.g), max(hue.b, 0.0001));
    float heat = smoothstep(2.2, 3.0, _Intensity) * coverage * coverage * coverage;
    vec3 light = mix(hue, vec3(peak), 0.3 * heat) / max(sqrt(peak), 1.0);

    float pulse = 1.0 + _PulseIntensity * sin(uTime * _PulseSpeed);
    return vec4(light * _Intensity * pulse * 0.6 + _EmissionColor.rgb * _EmissionColor.a,
                min(coverage * vColor.a * _Color.a * _AlphaBoost, 1.0));
}
