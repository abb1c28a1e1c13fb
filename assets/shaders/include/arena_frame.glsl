// The arena frame's neon tube along the walls' inner faces, in world units, so that it keeps its weight at any size.
// Its full look, its still part and its comets alone share these. The game reads them from here: it sizes the frame's
// sprite by the room round the arena (arena_frame_layout.h) and draws the comets only where these numbers say that
// they show (arena_frame_flow.cpp).

// The room that the frame's sprite keeps round the arena for the glow, half of it on each side: the game sizes the
// sprite by it.
const vec2 ArenaRoom = vec2(1.0, 0.4);
// How far inside the arena's edge the tube runs: most of a wall's thickness.
const float TubeInsideArena = 0.19;
// From the sprite's edge to the tube.
const vec2 Inset = 0.5 * ArenaRoom + TubeInsideArena;
const float TubeHalfWidth = 0.03;
const float CornerRadius = 0.08;
const float GlowReach = 0.38;
// Two comets chase each other round the frame, this share of the way round a second.
const float Comets = 2.0;
const float CometSpeed = 0.035;
// What a comet adds along the tube, in its glow, and at its head on the tube's core.
const float CometTubeLight = 0.6;
const float CometGlowLight = 0.25;
const float CometHotLight = 0.5;
// A comet's light grows towards its head as this power of how far along its tail a pixel lies, its head's heat as
// this power of that light, and the glow fades as this power of what is left of its reach.
const int CometFalloff = 7;
const int CometHotFalloff = 8;
const int GlowFalloff = 4;
const vec3 DangerColor = vec3(1.5, 0.42, 0.1);

// x to a constant whole power below 16 as products, the largest square first: the rasteriser's pow is a logarithm
// and an exponential. With neither a loop nor a return in a branch, it compiles to the very products that writing
// them out by hand would, to the bit.
float Power(float x, int n) {
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    return ((n & 8) != 0 ? x8 : 1.0) * ((n & 4) != 0 ? x4 : 1.0) * ((n & 2) != 0 ? x2 : 1.0) *
           ((n & 1) != 0 ? x : 1.0);
}

// How far this pixel lies outside the tube's rounded rectangle, negative inside it; `p` is its place from the
// frame's middle, `halfSize` half the tube's size.
float Outwards(out vec2 p, out vec2 halfSize) {
    p = (vShape - 0.5) * vSize;
    halfSize = 0.5 * vSize - Inset;
    vec2 corner = abs(p) - halfSize + CornerRadius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - CornerRadius;
}

// Where a pixel lies on the band: its place from the frame's middle, half the tube's size, how far it lies outside
// the tube and the size of a pixel there. A pixel beyond the glow's reach shows nothing and is discarded.
struct Band {
    vec2 p;
    vec2 halfSize;
    float outwards;
    float d;
    float pixel;
};

Band BandHere() {
    Band band;
    band.outwards = Outwards(band.p, band.halfSize);
    band.pixel = fwidth(vWorld.x);
    band.d = abs(band.outwards);
    if (band.d > GlowReach) discard;
    return band;
}

// The distance round the frame from the middle of its bottom edge, counter-clockwise, as a share of the whole.
float Around(vec2 p, vec2 halfSize) {
    vec2 gap = halfSize - abs(p);
    float onRight = gap.x < gap.y ? halfSize.x + halfSize.y + p.y
                  : p.y < 0.0     ? abs(p.x)
                                  : 2.0 * (halfSize.x + halfSize.y) - abs(p.x);
    float share = onRight / (4.0 * (halfSize.x + halfSize.y));
    return p.x < 0.0 ? 1.0 - share : share;
}

float Tube(float d, float pixel) { return 1.0 - smoothstep(TubeHalfWidth - pixel, TubeHalfWidth + pixel, d); }
float Core(float d, float pixel) { return 1.0 - smoothstep(0.0, 0.014 + pixel, d); }
float Glow(float d) { return Power(1.0 - d / GlowReach, GlowFalloff); }

// The light of the comet ahead of a pixel, by how far into its tail it lies; `time` is the frame's own clock.
float Comet(float around, float time) {
    float lap = fract(Comets * (around - time * CometSpeed));
    return Power(lap, CometFalloff) * smoothstep(1.0, 0.985, lap);
}

// The light that they add.
vec3 CometLight(float comet, float tube, float glow, float core, vec3 flow, vec3 hot) {
    return flow * comet * (CometTubeLight * tube + CometGlowLight * glow) +
           hot * Power(comet, CometHotFalloff) * CometHotLight * core;
}

// The frame's own colour, which turns to danger along the sides as the arena shrinks.
vec3 FrameTint(vec3 color, vec2 p, vec2 halfSize, float alarm, float shrink) {
    float side = smoothstep(0.6, 0.0, halfSize.x - abs(p.x));
    return mix(color, DangerColor, max(alarm, sqrt(shrink) * mix(0.35, 0.95, side)));
}
