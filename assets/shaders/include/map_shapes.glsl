// Shapes for map pieces, in world units, so that lines keep their weight however a piece is sized.

const float LineWeight = 0.04;
const float CornerRadius = 0.06;
const float FullTurn = 6.2831853;

// From the sprite's centre.
vec2 PiecePoint() { return (vShape - 0.5) * vSize; }

// The same, with x along the sprite's longer side.
vec2 LengthwisePoint() { return vSize.x >= vSize.y ? PiecePoint() : PiecePoint().yx; }

// How far inside the sprite's rounded box this pixel lies.
float BoxDepth() {
    float radius = min(CornerRadius, 0.5 * min(vSize.x, vSize.y));
    vec2 corner = abs(PiecePoint()) - 0.5 * vSize + radius;
    return radius - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
}

float PixelSize() { return length(vec2(dFdx(vWorld.x), dFdy(vWorld.x))); }

// 1 where the depth is positive, with a smooth edge.
float Inside(float depth) { return clamp(depth / PixelSize() + 0.5, 0.0, 1.0); }

float Line(float offset, float weight) { return Inside(0.5 * weight - abs(offset)); }

// The distance from x to the nearest multiple of the spacing.
float ToNearest(float x, float spacing) { return abs(fract(x / spacing + 0.5) - 0.5) * spacing; }

float Glow(float offset, float width) { return exp(-offset * offset / (width * width)); }

// Round fields are drawn on a sprite this much wider than the field, to leave room for the rim's glow.
const float FieldMargin = 0.2;
float FieldRadius() { return 0.5 * vSize.x - FieldMargin; }
