// The screen filter's shades that vary slowly over the screen: the vignette and the rolling band. With the bloom on,
// they are worked out by the bloom's last spread, at the glow's size, and read from the glow's alpha with the glow.
uniform float _Curvature = 0.02;
// Worked out by the frame: the rolling band's phase (0..1) and each shade's polynomial at the frame's strengths.
uniform float _RollingBandPhase = 0.0;
uniform vec2 _VignetteShade = vec2(-0.96, 0.64);
uniform vec3 _BandShade = vec3(1.048, -0.144, 0.096);

// The vignette falls with the smoothstep from 0.25 to 2 of the squared distance from the middle, which reaches 2 only
// at the corners; the rolling band with that from 0 to 0.12 of the distance from its middle row. `squared` is the
// square of the point on the glass (-1..1 across the screen), `y` the height on the picture that it shows (0..1).
float SlowShades(vec2 squared, float y) {
    float v = max((squared.x + squared.y - 0.25) * (1.0 / 1.75), 0.0);
    float vignette = 1.0 + v * v * (_VignetteShade.x + _VignetteShade.y * v);
    float b = min(abs(fract(y + _RollingBandPhase) - 0.5) * (1.0 / 0.12), 1.0);
    float band = _BandShade.x + b * b * (_BandShade.y + _BandShade.z * b);
    return vignette * band;
}

// The point on the glass (-1..1 across the screen) that shows the point `uv` of the picture: the filter's curve
// undone. The curve moves a point by a fiftieth at most, so two steps leave it some 3e-5 out.
vec2 GlassPointOf(vec2 uv) {
    vec2 curved = uv * 2.0 - 1.0;
    vec2 glass = curved;
    for (int i = 0; i < 2; ++i) glass = curved / (1.0 + _Curvature * (glass * glass).yx);
    return glass;
}
