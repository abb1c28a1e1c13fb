// The bloom's glow over the picture. A full-screen pass after the bloom that includes this adds the glow itself, in
// place of a pass of the bloom's own; with the bloom off, `_GlowIntensity` is 0 and the glow adds nothing. Testing
// for that would not spare the read: the rasteriser runs both ways of a branch for every pixel.
uniform sampler2D _Glow;
uniform float _GlowIntensity = 0.0;

const float GlowToe = 0.035;

vec3 Glow(vec2 uv) {
    // Colours are shown as stored, which would hide the faint skirt of a glow: lift it, keeping its hue.
    vec3 glow = texture(_Glow, uv).rgb;
    return glow * (inversesqrt(max(glow.r, max(glow.g, glow.b)) + GlowToe) * _GlowIntensity);
}

vec3 WithGlow(vec2 uv) { return texture(_MainTex, uv).rgb + Glow(uv); }
