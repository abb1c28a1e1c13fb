#pragma name Wexmoral/TwoD/MapTransitionGradient
// Joins two maps' grounds, with a few streaks that make the slide's speed felt.

uniform vec4 _LeftColor = vec4(0.022, 0.065, 0.082, 1.0);
uniform vec4 _RightColor = vec4(0.022, 0.065, 0.082, 1.0);

vec4 Shade() {
    vec3 ground = mix(_LeftColor.rgb, _RightColor.rgb, smoothstep(0.0, 1.0, vShape.x));
    float row = (vShape.y - 0.5) * vSize.y / 0.9;
    float middle = 0.5 + 0.22 * sin(floor(row) * 2.4);
    float streak = smoothstep(0.035, 0.0, abs(fract(row) - 0.5)) * smoothstep(0.26, 0.0, abs(vShape.x - middle));
    vec3 hue = ground / max(max(ground.r, ground.g), max(ground.b, 1e-4));
    float ends = smoothstep(0.5, 0.3, abs(vShape.x - 0.5));
    return vec4(ground + hue * 0.3 * streak, ends) * vColor;
}
