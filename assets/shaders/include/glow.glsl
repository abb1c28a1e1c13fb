// The bloom's glow over the picture. A full-screen pass after the bloom that includes this adds the glow itself, in
// place of a pass of the bloom's own; with the bloom off, `_GlowIntensity` is 0 and it reads the picture alone.
uniform sampler2D _Glow;
uniform float _GlowIntensity = 0.0;

const float GlowToe = 0.035;

vec3 Glow(vec2 uv) {
    if (_GlowIntensity <= 0.0) return vec3(0.0);
    // Colours are shown as stored, which would hide the faint skirt of a glow: lift it, keeping its hue.
    vec3 glow = texture(_Glow, uv).rgb;
    return glow * inversesqrt(max(glow.r, max(glow.g, glow.b)) + GlowToe) * _GlowIntensity;
}

vec3 WithGlow(vec2 uv) { return texture(_MainTex, uv).rgb + Glow(uv); }
