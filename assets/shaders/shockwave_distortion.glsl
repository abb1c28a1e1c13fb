#pragma name Wexmoral/TwoD/ShockwaveDistortion
#pragma blend opaque

uniform int _ShockwaveCount = 0;
uniform vec4 _ShockwaveOriginsAndDirections[8];
uniform vec4 _ShockwaveParameters[8];
uniform vec4 _ShockwaveSeeds[8];

// In pixels.
vec2 Push(vec4 placement, vec4 wave, float seed) {
    float progress = wave.x, range = wave.y, coneCosine = wave.z, pixels = wave.w;
    vec2 offset = (vUv - placement.xy) * vec2(uTargetSize.x / uTargetSize.y, 1.0);
    float reach = length(offset);
    vec2 outward = offset / max(reach, 1e-5);

    float cone = smoothstep(coneCosine, mix(coneCosine, 1.0, 0.5), dot(outward, placement.zw));
    float left = 1.0 - progress;
    float fromFront = (reach / range - (1.0 - left * left)) / 0.12;
    float ripple = 2.33 * fromFront * exp(-fromFront * fromFront);
    float grain = 0.85 + 0.15 * sin(24.0 * dot(outward, vec2(-placement.w, placement.z)) + 60.0 * seed);
    return outward * pixels * cone * ripple * grain * left;
}

vec4 Shade() {
    vec2 push = vec2(0.0);
    for (int i = 0; i < _ShockwaveCount; ++i) {
        push += Push(_ShockwaveOriginsAndDirections[i], _ShockwaveParameters[i], _ShockwaveSeeds[i].x);
    }
    return vec4(texture(_MainTex, vUv - push / uTargetSize).rgb, 1.0);
}
