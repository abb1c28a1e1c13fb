/*
 * Draws one of two flat shapes from rectangles and triangles: a pistol, or a crown when crownOnly
 * is set. Each shape is laid out in a unit square with y upwards, and BuildMesh then maps the
 * vertices onto the graphic's own rectangle, so the shape stretches with it. Parts are added from
 * back to front.
 */
#include "versus/standings/versus_standings_player_graphic.h"

namespace Wexmoral::TwoD {
namespace {

// Both are drawn in a unit square.

void DrawPistol(Mesh& mesh, Color color) {
    // The shades derive from the one colour passed in, so a change of the graphic's colour carries
    // through the whole pistol.
    const Color dark = Lerp(color, Color::Black, 0.3f);
    const Color light = Lerp(color, Color::White, 0.16f);
    mesh.AddRect({0.14f, 0.12f, 0.74f, 0.045f}, Color::Black.WithAlpha(0.18f)); // shadow
    mesh.AddRect({0.19f, 0.20f, 0.18f, 0.44f}, dark);                           // grip
    mesh.AddRect({0.22f, 0.23f, 0.13f, 0.39f}, light);
    mesh.AddRect({0.13f, 0.58f, 0.71f, 0.21f}, light);  // slide
    mesh.AddRect({0.83f, 0.63f, 0.105f, 0.11f}, light); // barrel
    mesh.AddRect({0.21f, 0.79f, 0.10f, 0.04f}, light);  // sight
    mesh.AddRect({0.36f, 0.50f, 0.13f, 0.045f}, dark);  // trigger guard
    mesh.AddRect({0.46f, 0.50f, 0.035f, 0.12f}, dark);
    mesh.AddRect({0.16f, 0.76f, 0.63f, 0.018f}, Color::White.WithAlpha(0.55f)); // glint
    mesh.AddRect({0.91f, 0.65f, 0.025f, 0.06f}, dark);                          // muzzle
    for (int groove = 0; groove < 3; ++groove)
        mesh.AddRect({0.24f, 0.29f + 0.055f * groove, 0.08f, 0.018f}, dark.WithAlpha(0.6f));
}

void DrawCrown(Mesh& mesh, Color color) {
    // Left, middle and right points. The middle tip, at 1.06, reaches a little past the top of the
    // unit square.
    constexpr Vec2 Points[][3] = {{{0.36f, 0.88f}, {0.31f, 1}, {0.48f, 0.90f}},
                                  {{0.45f, 0.90f}, {0.54f, 1.06f}, {0.63f, 0.90f}},
                                  {{0.60f, 0.90f}, {0.77f, 1}, {0.72f, 0.88f}}};
    mesh.AddRect({0.34f, 0.82f, 0.40f, 0.055f}, color);
    mesh.AddRect({0.36f, 0.88f, 0.36f, 0.035f}, color);
    for (const auto& point : Points) {
        // The bands have already added vertices, so a triangle's indices count from the current
        // end of the list.
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vec2 corner : point) mesh.vertices.push_back({.position = corner, .color = color});
        mesh.AddTriangle(first, first + 1, first + 2);
    }
    mesh.AddRect({0.18f, 0.88f, 0.055f, 0.02f}, color.WithAlpha(0.65f)); // sparkles
    mesh.AddRect({0.84f, 0.96f, 0.035f, 0.02f}, color.WithAlpha(0.5f));
}

} // namespace

void VersusStandingsPlayerGraphic2D::BuildMesh(Mesh& mesh) const {
    crownOnly ? DrawCrown(mesh, color) : DrawPistol(mesh, color);
    // This moves all vertices in the mesh, so it must run once, after the drawing.
    for (Vertex& vertex : mesh.vertices) vertex.position = Layout().LocalRect().At(vertex.position);
}

} // namespace Wexmoral::TwoD
