#pragma name Wexmoral/TwoD/ArenaFrame
#pragma blend additive
// A neon tube along the walls' inner faces. It is drawn in world units, so it keeps its weight at any size.
// The shrink's warning is mostly off: compiled apart, the rasteriser skips its sine, which it would otherwise work out
// for every pixel. The second style's terms cost too little to be worth two programs more.
#pragma specialise _ShrinkWarning

uniform vec4 _FrameColor = vec4(0.08, 0.62, 1.05, 1.0);
uniform vec4 _FrameCoreColor = vec4(0.88, 1.05, 1.16, 1.0);
uniform vec4 _FlowColor = vec4(0.18, 1.25, 2.05, 1.0);
uniform vec4 _HotColor = vec4(2.65, 3.1, 3.25, 1.0);
uniform float _FrameStyleBlend = 0.0;
uniform float _BaseIntensity = 0.95;
uniform float _FlowIntensity = 1.35;
uniform float _AlphaBoost = 1.0;
uniform float _FrameVisualTime = 0.0;
uniform float _IntroReveal = 1.0;
uniform float _ShrinkWarning = 0.0;
uniform float _ShrinkAmount = 0.0;
uniform float _ShrinkLockPulse = 0.0;

// From the sprite's edge to the tube: the room for the glow, and most of a wall's thickness.
const vec2 Inset = vec2(0.5, 0.2) + 0.19;
const float CornerRadius = 0.08;
const float GlowReach = 0.38;
const vec3 DangerColor = vec3(1.5, 0.42, 0.1);

float Squared(float x) { return x * x; }

// The distance round the frame from the middle of its bottom edge, counter-clockwise, as a share of the whole.
float Around(vec2 p, vec2 halfSize) {
    vec2 gap = halfSize - abs(p);
    float onRight = gap.x < gap.y ? halfSize.x + halfSize.y + p.y
                  : p.y < 0.0     ? abs(p.x)
                                  : 2.0 * (halfSize.x + halfSize.y) - abs(p.x);
    float share = onRight / (4.0 * (halfSize.x + halfSize.y));
    return p.x < 0.0 ? 1.0 - share : share;
}

vec4 Shade() {
    vec2 p = (vShape - 0.5) * vSize;
    vec2 halfSize = 0.5 * vSize - Inset;
    vec2 corner = abs(p) - halfSize + CornerRadius;
    float outwards = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - CornerRadius;
    float pixel = fwidth(vWorld.x);
    float d = abs(outwards);
    if (d > GlowReach) discard;

    float around = Around(p, halfSize);
    float tube = 1.0 - smoothstep(0.03 - pixel, 0.03 + pixel, d);
    float core = 1.0 - smoothstep(0.0, 0.014 + pixel, d);
    // Powers as products: the rasteriser's pow is a logarithm and an exponential.
    float glow = Squared(Squared(1.0 - d / GlowReach));

    // The second style adds a dashed rule outside the tube.
    float dash = smoothstep(0.2, 0.3, abs(fract(around * 96.0 + _FrameVisualTime * 0.25) - 0.5));
    float rule = (1.0 - smoothstep(0.012 - pixel, 0.012 + pixel, abs(outwards - 0.13))) * dash * _FrameStyleBlend;

    // Two comets chase each other round the frame.
    float lap = fract(2.0 * (around - _FrameVisualTime * 0.035));
    float comet = Squared(Squared(lap)) * Squared(lap) * lap * smoothstep(1.0, 0.985, lap);

    float side = smoothstep(0.6, 0.0, halfSize.x - abs(p.x));
    float alarm = _ShrinkWarning * (0.6 + 0.4 * sin(_FrameVisualTime * 14.0));
    vec3 frame = mix(_FrameColor.rgb, DangerColor, max(alarm, sqrt(_ShrinkAmount) * mix(0.35, 0.95, side)));

    vec3 color = (frame * (0.85 * tube + 0.2 * glow + 0.6 * rule) + _FrameCoreColor.rgb * 0.3 * core) * _BaseIntensity;
    color += (_FlowColor.rgb * comet * (0.6 * tube + 0.25 * glow) + _HotColor.rgb * Squared(Squared(Squared(comet))) * 0.5 * core) * _FlowIntensity;
    color += _HotColor.rgb * _ShrinkLockPulse * (0.6 * tube + 0.3 * glow);

    // The intro draws the tube up both sides from the bottom, with a spark at each tip.
    float behindTip = _IntroReveal * 1.04 - 2.0 * min(around, 1.0 - around);
    color += _HotColor.rgb * (tube + 0.5 * glow) * smoothstep(0.04, 0.0, behindTip);
    return vec4(color * vColor.rgb, vColor.a * _AlphaBoost * smoothstep(0.0, 0.006, behindTip));
}
