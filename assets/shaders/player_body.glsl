#pragma name Wexmoral/TwoD/PlayerBody
#pragma blend premultiplied
// Its picture is read no further round a pixel than the shield's line stands off the metal, which it drifts from as the
// shield breaks, and where all of that is clear it draws nothing.
#pragma reach ShellWidth ShellGrowth _ShieldBreakAmount
// The players' guns have no neon, and skip its three reads round each pixel.
#pragma specialise _NeonAmount

// Every sprite of a fighter. The metal carries the player's colour; the shield is light round its outline and a sheen
// that runs along it, and never hides whose gun it is.

uniform vec4 _Color = vec4(0.62, 0.62, 0.62, 1.0);
uniform vec4 _EmissionColor = vec4(0.62, 0.62, 0.62, 0.22);
uniform float _BodyTintInfluence = 1.0;
uniform float _WhiteTintOnly = 0.0;
uniform float _TextureAccentStrength = 0.0;
uniform float _Intensity = 1.05;
uniform float _AlphaBoost = 0.92;
uniform vec4 _HitFlashColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float _HitFlashAmount = 0.0;

// The enemies' neon: 0 for the players, whose shield is their light. At 1 the metal burns in the hue of the body colour,
// its silhouette's inner edge runs white-hot, and a line of light stands round it for the bloom to soften.
uniform float _NeonAmount = 0.0;

uniform vec4 _ShieldColor = vec4(1.75, 1.28, 0.24, 1.0);
uniform vec4 _ShieldRimColor = vec4(0.78, 1.32, 2.2, 1.0);
uniform float _ShieldAmount = 0.0;
uniform float _ShieldReady = 0.0;
uniform float _ShieldProgress = 0.0;
uniform float _ShieldFlowStrength = 0.0;
uniform float _ShieldPulseStrength = 0.0;
uniform float _ShieldBreakAmount = 0.0;
uniform float _ShieldBreakStrength = 0.0;
uniform float _ShieldImpactAmount = 0.0;
uniform float _ShieldAcquireAmount = 0.0;
uniform float _ShieldAcquireProgress = 0.0;
// The latest hit, the ripple's radius and the fighter's seed.
uniform vec4 _ShieldImpactPoint = vec4(0.0, 0.0, 0.45, 0.0);
uniform vec4 _ShieldWorldOrigin = vec4(0.0, 0.0, 0.0, 0.0);
// The direction of fire, where along it the gun begins, and 1 / its length.
uniform vec4 _ShieldWorldAxisRange = vec4(1.0, 0.0, -0.5, 1.0);

const float TintGain = 1.3;      // body colours are dark, to leave room for the highlights
const float ShellWidth = 0.04;   // world units
const float ShellGrowth = 0.056; // world units more, as the shield breaks
const float ShardSize = 0.075;
const float NeonLineWidth = 0.022; // world units, the line round the metal
const float NeonFillLuminance = 0.68; // of the brightest metal, whatever the hue
const float NeonCoreWhite = 0.7;      // how far the edge's core whitens
const float NeonCorePeak = 1.4;       // light above 1 blooms
const float NeonLinePeak = 1.25;

float Bell(float x, float width) { return exp(-x * x / (width * width)); }

// How much of a ring round this pixel lies on the sprite, read only where `needed` and 0 elsewhere. The rasteriser
// runs both ways of a branch, but leaves a loop as soon as none of a block's pixels still runs it. Its callers are
// reached alike by every pixel of a draw, so the texture coordinate's slopes are taken here, before the loop: a read
// inside it that some pixels of a block have left would take its level from coordinates that they no longer move.
float CoverAround(float radius, bool needed) {
    vec2 reach = radius / max(abs(vSize), 1e-3);
    vec2 acrossX = dFdx(vUv), acrossY = dFdy(vUv);
    float sum = 0.0;
    vec2 toward = vec2(1.0, 0.0);
    int count = needed ? 12 : 0;
    for (int i = 0; i < count; ++i) {
        sum += textureGrad(_MainTex, vUv + toward * reach, acrossX, acrossY).a;
        toward = vec2(toward.x * 0.8660254 - toward.y * 0.5, toward.x * 0.5 + toward.y * 0.8660254); // a twelfth on
    }
    return sum / 12.0;
}

float SaturationOf(vec3 texel) {
    float high = max(texel.r, max(texel.g, texel.b));
    return (high - min(texel.r, min(texel.g, texel.b))) / max(high, 1e-3);
}

// 1 for the light greys and whites that take the body colour, 0 for the colours that a sprite keeps.
float WhitenessOf(vec3 texel) {
    float low = min(texel.r, min(texel.g, texel.b));
    return smoothstep(0.45, 0.7, low) * (1.0 - smoothstep(0.12, 0.3, SaturationOf(texel)));
}

vec3 Metal(vec3 texel) {
    float high = max(texel.r, max(texel.g, texel.b));
    float low = min(texel.r, min(texel.g, texel.b));
    float saturation = SaturationOf(texel);
    float whiteness = WhitenessOf(texel);

    float edge = smoothstep(0.9, 1.0, low);
    vec3 tinted = texel * _Color.rgb * TintGain + _EmissionColor.rgb * _EmissionColor.a * high + edge * 0.16;
    vec3 color = mix(texel, tinted, _BodyTintInfluence * mix(1.0, whiteness, _WhiteTintOnly));
    return (color + texel * saturation * high * _TextureAccentStrength) * _Intensity;
}

// The body colour at full value: the enemy's own hue.
vec3 NeonHue() {
    vec3 body = _Color.rgb;
    return body / max(max(body.r, max(body.g, body.b)), 1e-3);
}

float LuminanceOf(vec3 color) { return dot(color, vec3(0.2126, 0.7152, 0.0722)); }

// The metal as neon. `metal` is the plain shading, kept where a part keeps its own colours.
vec3 NeonMetal(vec3 texel, vec3 metal, float alpha) {
    float high = max(texel.r, max(texel.g, texel.b));
    float tinted = _BodyTintInfluence * mix(1.0, WhitenessOf(texel), _WhiteTintOnly);
    vec3 hue = NeonHue();

    // The lit side of the metal whitens until it is as bright as any hue's, the shaded side keeps the colour deep:
    // the red of one hit point stays red and the orange of two stays orange.
    float hueLuminance = LuminanceOf(hue);
    float whitening = clamp((NeonFillLuminance - hueLuminance) / max(1.0 - hueLuminance, 1e-3), 0.15, 0.6);
    // Deep inside a broad part the colour runs deeper, so that flat art too reads as a tube and not a blank.
    float interior = smoothstep(0.9, 1.0, CoverAround(NeonLineWidth * 2.5, true));
    float heat = smoothstep(0.55, 1.0, high) * (1.0 - 0.5 * interior);
    vec3 fill = mix(hue, vec3(1.0), whitening * heat) * texel / max(high, 1e-3) * (0.45 + 0.6 * high);

    // The silhouette's inner edge is the tube's white-hot core.
    float core = (1.0 - smoothstep(0.6, 0.95, CoverAround(NeonLineWidth * 0.6, true))) * alpha;
    vec3 burning = mix(fill, mix(hue, vec3(1.0), NeonCoreWhite) * NeonCorePeak, core);

    // Parts in their own colours keep them, and only their edges light up.
    return mix(metal + core * hue * 0.6 * _Intensity, burning * _Intensity, tinted);
}

// The line of light just outside the metal, in the full hue, for the bloom to soften.
vec3 NeonLine(float metal) {
    float around = smoothstep(0.0, 0.35, CoverAround(NeonLineWidth, true));
    return around * (1.0 - metal) * NeonHue() * NeonLinePeak;
}

// 0..1, constant over each triangle of a lattice on the gun.
float ShardAt(vec2 onGun) {
    vec2 skewed = vec2(onGun.x + onGun.y * 0.58, onGun.y * 1.15) / ShardSize;
    vec2 cell = floor(skewed) + 0.5 * step(fract(skewed.x), fract(skewed.y));
    return fract(sin(dot(cell, vec2(12.9898, 78.233)) + _ShieldImpactPoint.w) * 43758.5453);
}

// The light that the shield adds. `metal` is the sprite's coverage here.
vec3 Shield(float metal) {
    vec2 axis = _ShieldWorldAxisRange.xy;
    vec2 offset = vWorld - _ShieldWorldOrigin.xy;
    vec2 onGun = vec2(dot(offset, axis), dot(offset, vec2(-axis.y, axis.x)));
    // The range includes the sprites' clear margins.
    float along = ((dot(vWorld, axis) - _ShieldWorldAxisRange.z) * _ShieldWorldAxisRange.w - 0.1) / 0.8;
    float time = uUnscaledTime + _ShieldImpactPoint.w;

    // A line that stands a little off the metal, and drifts away from it as the shield breaks.
    float width = ShellWidth + ShellGrowth * _ShieldBreakAmount;
    // It is nowhere on the metal, nor where its ring misses the sprite: the rings are read only where it can show.
    float outer = CoverAround(width, metal < 1.0);
    float gap = smoothstep(0.0, 0.25, CoverAround(width * 0.48, outer > 0.0));
    float shell = smoothstep(0.0, 0.24, outer) * (1.0 - 0.92 * gap) * (1.0 - metal);

    float stream = pow(0.5 + 0.5 * sin((onGun.x + onGun.y * 0.6) * 5.0 - time * 3.2), 8.0) * _ShieldFlowStrength;
    float pulse = 1.0 + 0.14 * _ShieldPulseStrength * sin(time * 3.6);
    vec3 fill = _ShieldColor.rgb;
    vec3 rim = _ShieldRimColor.rgb;
    vec3 light = (shell * mix(fill * 0.62, rim, min(stream * 0.6, 1.0)) * pulse + metal * mix(fill, rim, 0.5) * 0.05 * stream) *
                 _ShieldAmount;

    // Recharging: the line grows back, faintly, from the rear to the muzzle.
    float charging = (1.0 - _ShieldReady) * smoothstep(0.0, 0.03, _ShieldProgress);
    float grown = 1.0 - smoothstep(-0.02, 0.02, along - _ShieldProgress);
    light += charging * shell * (fill * 0.18 * grown + rim * 0.3 * Bell(along - _ShieldProgress, 0.035));

    float front = along - mix(-0.1, 1.1, _ShieldAcquireProgress);
    light *= 1.0 - _ShieldAcquireAmount * smoothstep(0.0, 0.1, front);
    light += _ShieldAcquireAmount * (shell * rim + metal * fill * 0.4) * Bell(front, 0.1);

    float fromHit = distance(vWorld, _ShieldImpactPoint.xy) / _ShieldImpactPoint.z;
    if (_ShieldReady > 0.5) {
        float ring = Bell(fromHit - _ShieldImpactAmount * 2.8, 0.3) * step(0.01, _ShieldImpactAmount);
        light += (shell + metal * 0.7) * rim * ring * (1.0 - _ShieldImpactAmount * _ShieldImpactAmount);
    } else {
        light += (shell + metal) * (fill + rim) * 0.5 * _ShieldImpactAmount * (0.2 + Bell(fromHit, 0.8));
    }

    float unbroken = smoothstep(-0.1, 0.1, ShardAt(onGun) * 0.7 + min(fromHit * 0.12, 0.3) - _ShieldBreakAmount);
    return light + (shell * mix(fill, rim, 0.25) + metal * fill * 0.18) * unbroken * _ShieldBreakStrength;
}

vec4 Shade() {
    vec4 texel = MainTexture(vUv);
    // The boost hardens or softens the edges; the metal itself stays opaque.
    float alpha = 1.0 - pow(max(1.0 - texel.a, 1e-5), _AlphaBoost);
    vec3 shaded = Metal(texel.rgb);
    vec3 halo = vec3(0.0);
    if (_NeonAmount > 0.0) {
        shaded = mix(shaded, NeonMetal(texel.rgb, shaded, texel.a), _NeonAmount);
        halo = NeonLine(texel.a) * _NeonAmount;
    }
    vec3 metal = mix(shaded * vColor.rgb, _HitFlashColor.rgb * 1.8, _HitFlashAmount);

    vec3 color = metal * alpha + halo;
    float shieldShown = _ShieldAmount + _ShieldProgress + _ShieldBreakStrength + _ShieldImpactAmount + _ShieldAcquireAmount;
    if (shieldShown > 0.0) color += Shield(texel.a);
    return vec4(color, alpha) * vColor.a;
}
