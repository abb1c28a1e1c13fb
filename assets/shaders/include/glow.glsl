// The bloom's glow over the picture. A full-screen pass after the bloom that includes this adds the glow itself, in
// place of a pass of the bloom's own; with the bloom off, `_GlowIntensity` is 0 and the glow adds nothing. Testing
// for that would not spare the read: the rasteriser runs both ways of a branch for every pixel.
uniform sampler2D _Glow;
uniform float _GlowIntensity = 0.0;

const float GlowToe = 0.035;

// The glow's colour, and in its alpha what the bloom's last spread left there for the pass (1 from the bloom's own).
vec4 GlowAt(vec2 uv) {
    // Colours are shown as stored, which would hide the faint skirt of a glow: lift it, keeping its hue.
    vec4 glow = texture(_Glow, uv);
    return vec4(glow.rgb * (inversesqrt(max(glow.r, max(glow.g, glow.b)) + GlowToe) * _GlowIntensity), glow.a);
}

vec3 Glow(vec2 uv) { return GlowAt(uv).rgb; }

vec3 WithGlow(vec2 uv) { return texture(_MainTex, uv).rgb + Glow(uv); }

// The same, with the glow's alpha.
vec4 WithGlowAndAlpha(vec2 uv) {
    vec4 glow = GlowAt(uv);
    return vec4(texture(_MainTex, uv).rgb + glow.rgb, glow.a);
}
