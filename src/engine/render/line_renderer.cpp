/*
 * Turns the points of lines and trails into stroke points with a world position, width, colour and
 * place along the ribbon, and submits the mesh made from them. Trails gather their points as the
 * object moves: a late update first adds a mark if one is due, then trims the old end, and drawing
 * reads what is left.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/time.h"

namespace Wexmoral {

void RibbonRenderer::DrawRibbon(DrawList& list, std::span<const Vec2> points, const Affine& toWorld,
                                bool closed) const {
    std::vector<StrokePoint> stroke;
    stroke.reserve(points.size());
    float length = 0;
    for (const Vec2 local : points) {
        const Vec2 position = toWorld.Point(local);
        const float step = stroke.empty() ? 0 : Distance(stroke.back().position, position);
        // Near-repeats are dropped because a segment without length gives the mitres no direction.
        // Two points that survive also make the length above zero, so the division below holds.
        if (!stroke.empty() && step < 1e-5f) continue;
        length += step;
        stroke.push_back({.position = position, .along = length});
    }
    if (stroke.size() < 2) return;
    if (closed) length += Distance(stroke.back().position, stroke.front().position);

    // The root of the determinant averages the two axis scales, so 4 by 1 doubles the width; a
    // mirrored object has a negative determinant, hence the absolute value.
    const float scale = widthMultiplier * std::sqrt(std::abs(toWorld.Determinant()));
    for (StrokePoint& point : stroke) {
        point.along /= length;
        point.width = width.Evaluate(point.along) * scale;
        point.color = gradient.Evaluate(point.along);
    }
    Mesh& mesh = list.Scratch();
    mesh.AddStroke(stroke, closed, capVertices);
    Submit(list, mesh, {});
}

void LineRenderer::Draw(DrawList& list) {
    DrawRibbon(list, points, worldSpace ? Affine{} : Object().LocalToWorld(), loop);
}

void TrailRenderer::Record() {
    const Vec2 position = Object().Position();
    if (emitting && (marks.empty() || Distance(marks.front().position, position) >= minVertexDistance)) {
        marks.push_front({position, Time::Now()});
    }
}

void TrailRenderer::OnLateUpdate() {
    Record();
    const double oldest = Time::Now() - time;
    while (!marks.empty() && marks.back().time < oldest) {
        // The tail slides along its last segment instead of vanishing a segment at a time.
        Mark& tail = marks.back();
        // With the limit at 1.05, a tail at 1.0 and the next mark at 1.2, the tail moves a quarter
        // of the way and takes 1.05 as its time, from which the next cut goes on.
        if (const Mark* next = marks.size() > 1 ? &marks[marks.size() - 2] : nullptr; next && next->time > oldest) {
            const auto t = static_cast<float>((oldest - tail.time) / (next->time - tail.time));
            tail = {Lerp(tail.position, next->position, t), oldest};
            break;
        }
        marks.pop_back();
    }
}

void TrailRenderer::Draw(DrawList& list) {
    std::vector<Vec2> points;
    points.reserve(marks.size() + 1);
    // The newest mark may lag behind the object, so its present position leads; where the two
    // coincide, DrawRibbon drops one.
    if (emitting) points.push_back(Object().Position());
    for (const Mark& mark : marks) points.push_back(mark.position);
    DrawRibbon(list, points, {}, false);
}

} // namespace Wexmoral
