/*
 * Builds triangle lists for rectangles, nine-sliced sprites, bands and strokes. Shapes are
 * appended to the shared vertex and index lists, with indices counted from the vertices already
 * there, so several can gather in one mesh until Clear empties it. Besides its texture
 * coordinates, a vertex carries its place in the whole shape and the shape's size, which stay
 * continuous however the shape is cut up.
 */
#include "engine/render/mesh.h"

namespace Wexmoral {
namespace {

/// A mitre is cut off at this many half-widths, so that a hairpin does not spike.
constexpr float MaxMiter = 2;

/// The four edges of the slices along one axis.
std::array<float, 4> SliceEdges(float start, float length, float lowBorder, float highBorder) {
    const float borders = lowBorder + highBorder;
    // Borders too wide for the length shrink by one factor until they meet: 8 and 12 on a length
    // of 10 give 0.5, so the edges are 0, 4, 4 and 10. Otherwise the factor is the length's sign,
    // which turns the insets round for a mirrored rectangle.
    const float fit = borders > std::abs(length) ? length / borders : Sign(length);
    return {start, start + lowBorder * fit, start + length - highBorder * fit, start + length};
}

// The offset is counted in half-widths, so a length of 1 reaches the edge of a straight ribbon.
Vertex StrokeVertex(const StrokePoint& point, Vec2 offset, float across, float length) {
    const Vec2 uv{point.along, across};
    return {point.position + offset * (point.width / 2), uv, point.color, uv, {length, point.width}};
}

void AddCap(Mesh& mesh, const StrokePoint& point, Vec2 outwards, int segments, float length) {
    const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(StrokeVertex(point, {}, 0.5f, length));
    for (int i = 0; i <= segments; ++i) {
        // The whole rim samples the texture's edge, so that a soft line ends softly.
        mesh.vertices.push_back(StrokeVertex(point, outwards.Rotated(180.0f * i / segments - 90), 0, length));
        // Rim vertex i sits at center + 1 + i, so each triangle joins the centre to the last two
        // rim vertices. The rim sweeps from -90 to 90 degrees about the outward direction; two
        // segments give -90, 0 and 90.
        if (i > 0) mesh.AddTriangle(center, center + i, center + i + 1);
    }
}

} // namespace

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void Mesh::AddRect(const Rect& rect, Color color, const Rect& uv) {
    const auto corner = [&](Vec2 at) { return Vertex{rect.At(at), uv.At(at), color, at, Abs(rect.Size())}; };
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

void Mesh::AddBand(const Rect& rect, const Rect& outside, const Rect& hole, Color color) {
    // The strips below and above the hole take the full width and the two beside it only the
    // hole's height, so with the hole inside the outer rectangle no area is covered twice, which
    // would show in a translucent colour.
    AddPartOfRect(rect, Rect::FromCorners(outside.Min(), {outside.Right(), hole.Bottom()}), color);
    AddPartOfRect(rect, Rect::FromCorners({outside.Left(), hole.Top()}, outside.Max()), color);
    AddPartOfRect(rect, Rect::FromCorners({outside.Left(), hole.Bottom()}, {hole.Left(), hole.Top()}), color);
    AddPartOfRect(rect, Rect::FromCorners({hole.Right(), hole.Bottom()}, {outside.Right(), hole.Top()}), color);
}

void Mesh::AddPartOfRect(const Rect& rect, const Rect& part, Color color) {
    if (part.IsEmpty()) return;
    const auto corner = [&](Vec2 position) {
        const Vec2 at = (position - rect.Min()) / rect.Size();
        return Vertex{position, at, color, at, Abs(rect.Size())};
    };
    AddQuad(corner(part.Min()), corner({part.Left(), part.Top()}), corner(part.Max()),
            corner({part.Right(), part.Bottom()}));
}

void Mesh::AddSliced(const Rect& rect, Color color, const Sprite& sprite, Insets border) {
    // The corners divide by the rectangle's size, so neither side may be zero from here on.
    if (rect.width == 0 || rect.height == 0) return;
    const Vec2 pixels = sprite.texture->Size();
    const auto xs = SliceEdges(rect.x, rect.width, border.left, border.right);
    const auto ys = SliceEdges(rect.y, rect.height, border.bottom, border.top);
    // Sprite borders are in texture pixels and become fractions of the texture: 16 of 64 pixels is
    // 0.25.
    const auto us = SliceEdges(0, 1, sprite.border.left / pixels.x, sprite.border.right / pixels.x);
    const auto vs = SliceEdges(0, 1, sprite.border.bottom / pixels.y, sprite.border.top / pixels.y);

    const auto corner = [&](int column, int row) {
        const Vec2 position{xs[column], ys[row]};
        return Vertex{position, {us[column], vs[row]}, color, (position - rect.Min()) / rect.Size(), Abs(rect.Size())};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column] == xs[column + 1] || ys[row] == ys[row + 1]) continue;
            AddQuad(corner(column, row), corner(column, row + 1), corner(column + 1, row + 1), corner(column + 1, row));
        }
    }
}

void Mesh::AddStroke(std::span<const StrokePoint> points, bool closed, int capSegments) {
    const int count = static_cast<int>(points.size());
    if (count < 2) return;
    const int segments = closed ? count : count - 1;
    const auto segment = [&](int index) {
        // A closed stroke wraps, so segment -1 is the one that leads back to the first point. An
        // open one clamps, so each end sees its own segment on both sides and is cut square.
        index = closed ? WrapIndex(index, count) : Clamp(index, 0, segments - 1);
        return points[(index + 1) % count].position - points[index].position;
    };
    float length = 0;
    for (int i = 0; i < segments; ++i) length += segment(i).Length();

    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const Vec2 before = segment(i - 1).Normalized();
        const Vec2 after = segment(i).Normalized();
        const Vec2 tangent = (before + after).DirectionOr(after);
        // Dividing by the cosine of half the turn keeps the ribbon's width through a joint: a
        // right angle gives about 0.707, so the side grows to 1.414 half-widths. The floor of 0.5
        // caps it at 2.
        const float cosine = std::max({Dot(tangent, before), Dot(tangent, after), 1 / MaxMiter});
        const Vec2 side = tangent.Perpendicular() / cosine;

        StrokePoint point = points[i % count];
        // A closed stroke emits its first point twice, the second time at the texture's end;
        // sharing the first pair would run the texture backwards over the closing segment.
        if (i == count) point.along = 1;
        vertices.push_back(StrokeVertex(point, -side, 0, length));
        vertices.push_back(StrokeVertex(point, side, 1, length));
        if (i == 0) continue;
        const std::uint32_t base = first + 2 * (i - 1);
        AddTriangle(base, base + 1, base + 3);
        AddTriangle(base + 3, base + 2, base);
    }

    if (closed || capSegments <= 0) return;
    // The caps need the outward direction, hence the minus at the start. One more than capSegments
    // gives even the smallest cap a rim point between its two corners.
    AddCap(*this, points.front(), -segment(0).Normalized(), capSegments + 1, length);
    AddCap(*this, points.back(), segment(segments).Normalized(), capSegments + 1, length);
}

} // namespace Wexmoral
