/*
 * Turns a cue's kind, strength and progress into a mesh of flat quads. Draw derives a size and an
 * eased progress, gives a Pen the cue's axis and a fading colour, and picks the strokes by kind.
 * Rays and arcs both end in Pen::Line, the one place where the cue's frame is turned into mesh
 * space. No state is kept between calls.
 */
#include "feel/effects/battle_cue.h"

#include "engine/render/mesh.h"

namespace Wexmoral::TwoD {
namespace {

/// Strokes in the cue's own frame, where +x is its axis. Angles are radians.
struct Pen {
    Mesh& mesh;
    Vec2 axis;
    Color color;

    static Vec2 Unit(float angle) { return {std::cos(angle), std::sin(angle)}; }

    void Line(Vec2 start, Vec2 end, float width) const {
        const Vec2 side = (end - start).Normalized().Perpendicular() * (width / 2);
        const auto corner = [&](Vec2 at) {
            // With the axis (0, 1) the point (2, 0) lands on (0, 2). The axis must have length 1,
            // or the strokes would be scaled as well as turned.
            return Vertex{.position = axis * at.x + axis.Perpendicular() * at.y, .color = color};
        };
        mesh.AddQuad(corner(start + side), corner(end + side), corner(end - side), corner(start - side));
    }

    void Ray(float angle, float from, float length, float width) const {
        Line(Unit(angle) * from, Unit(angle) * (from + length), width);
    }

    /// Evenly spaced round the circle.
    void Rays(int count, float ease, float size) const {
        for (int i = 0; i < count; ++i) {
            // As ease goes from 0 to 1, the inner end moves out from 0.12 to 0.72 of the size,
            // while the length shrinks from 0.2 of it to nothing.
            Ray(Tau * i / count, (0.12f + 0.6f * ease) * size, 0.2f * (1 - ease) * size, 0.004f + 0.04f * (1 - ease));
        }
    }

    /// Evenly spaced round the circle.
    void Arcs(int count, float radius, float firstAngle, float sweep, float width) const {
        constexpr int Segments = 10;
        for (int arc = 0; arc < count; ++arc) {
            const auto point = [&](int i) {
                return Unit(firstAngle + Tau * arc / count + sweep * i / Segments) * radius;
            };
            // Straight pieces stand in for the curve, so four arcs come to 40 quads.
            for (int i = 0; i < Segments; ++i) Line(point(i), point(i + 1), width);
        }
    }
};

} // namespace

float BattleCue::Duration() const {
    return kind == BattleFeedbackKind2D::Spawn || kind == BattleFeedbackKind2D::RoundWin ? 0.48f : 0.3f;
}

void BattleCue::Draw(Mesh& mesh, float progress) const {
    // A strength of 0.7 is half the maximum and gives a size of 1.
    const float size = Lerp(0.75f, 1.25f, strength / MaxStrength);
    const float left = 1 - progress;
    // Half way through, left is 0.5, fade 0.25 and ease 0.75, so the strokes do most of their
    // travel early.
    const float fade = Square(left);
    const float ease = 1 - fade;
    const Pen pen{mesh, axis, color.WithAlpha(0.85f * fade)};
    mesh.Clear();

    using enum BattleFeedbackKind2D;
    switch (kind) {
        // Progress doubles as the first angle, so the arcs turn by one radian while they close in.
        case ReloadStarted: pen.Arcs(2, (0.36f - 0.21f * ease) * size, progress, 1.6f, 0.02f); break;
        case ReloadReady:
            pen.Arcs(2, (0.17f + 0.2f * ease) * size, 0.7f, 1.7f, 0.026f * fade);
            pen.Rays(4, ease, 0.4f * size);
            break;
        case AttachmentAcquired:
        case Spawn: pen.Arcs(4, (0.85f - 0.37f * ease) * size, 0, 0.6f, 0.025f * (1 - 0.6f * progress)); break;
        case AttachmentLost: pen.Rays(8, ease, 0.5f * size); break;
        case Eliminated: pen.Rays(8, ease, size); break;
        case MapTriggered:
            for (int lane = -1; lane <= 1; ++lane) {
                const Vec2 start = Vec2{0.08f + 0.55f * ease, 0.1f * lane} * size;
                pen.Line(start, start + Vec2::Right * (0.24f * left), 0.027f * fade);
            }
            break;
        case RoundWin:
            pen.Arcs(4, (0.55f + 0.65f * ease) * size, 0, 1, 0.04f * left);
            pen.Rays(8, ease, size);
            break;
        case BodyHit:
        case Deflected:
        default:
            // Five rays fan out from -0.6 to 0.6 radians about the axis. A kind without a case of
            // its own gets this look too.
            for (int i = -2; i <= 2; ++i)
                pen.Ray(0.3f * i, (0.07f + 0.3f * ease) * size, 0.14f * left * size, 0.035f * left);
    }
}

} // namespace Wexmoral::TwoD
