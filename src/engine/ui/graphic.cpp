#include "engine/ui/graphic.h"

#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace Wexmoral {
namespace {

/// How far a quad turned off the pixel grid grows past its true edges, in screen pixels: room for the fragments that
/// its edges half cover. The scene may be drawn at three quarters of the screen's size, and the fade needs half of one
/// of its pixels.
constexpr float SmoothEdgeMargin = 1;

/// Fades each fragment of a plain-coloured quad by the share of its pixel that the true quad covers, measured along
/// the quad's own axes: `vShape` runs 0..1 between its true edges and beyond them where it was grown.
constexpr std::string_view SmoothEdgeSource = R"(#pragma name SmoothEdges
float Covered(float across) {
    float pixelsPerShape = 1.0 / max(length(vec2(dFdx(across), dFdy(across))), 1e-6);
    return clamp(min(across * pixelsPerShape, 0.5) + min((1.0 - across) * pixelsPerShape, 0.5), 0.0, 1.0);
}
vec4 Shade() { return vec4(vColor.rgb, vColor.a * Covered(vShape.x) * Covered(vShape.y)); }
)";

const Material& SmoothEdgeMaterial() {
    static const Material material(Shader::Parse(SmoothEdgeSource));
    return material;
}

/// Whether a side of a unit square lands off the pixel grid's rows and columns.
bool IsTurned(Vec2 axis) {
    constexpr float Tolerance = 1e-4f;
    return std::abs(axis.x * axis.y) > Tolerance * axis.LengthSquared();
}

/// Whether every triangle belongs to a rectangle as Mesh::AddRect makes one.
bool IsRectangles(const Mesh& mesh) {
    constexpr std::uint32_t QuadIndices[] = {0, 1, 2, 2, 3, 0};
    constexpr Vec2 QuadShapes[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::size_t quads = mesh.vertices.size() / 4;
    if (quads == 0 || mesh.vertices.size() % 4 != 0 || mesh.indices.size() != quads * 6) return false;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        for (std::size_t i = 0; i < 6; ++i) {
            if (mesh.indices[quad * 6 + i] != quad * 4 + QuadIndices[i]) return false;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (mesh.vertices[quad * 4 + i].shape != QuadShapes[i]) return false;
        }
    }
    return true;
}

/// Grows each rectangle by the margin in screen pixels, with its shape coordinates running on past 0 and 1.
void GrowRectangles(Mesh& mesh, const Affine& toScreen) {
    for (std::size_t first = 0; first < mesh.vertices.size(); first += 4) {
        const std::span<Vertex> corners = std::span(mesh.vertices).subspan(first, 4);
        const Vec2 origin = corners[0].position;
        const Vec2 across = corners[3].position - origin, up = corners[1].position - origin;
        const Vec2 pixels{toScreen.Vector(across).Length(), toScreen.Vector(up).Length()};
        if (pixels.x <= 0 || pixels.y <= 0) continue;
        const Vec2 grown = Vec2::Splat(SmoothEdgeMargin) / pixels;
        for (Vertex& corner : corners) {
            corner.shape += (corner.shape * 2 - Vec2::One) * grown;
            corner.position = origin + across * corner.shape.x + up * corner.shape.y;
        }
    }
}

/// An outline's offset, grown where it would reach less than a screen pixel past the graphic: a line thinner than a
/// pixel covers the centre of none along some edges, wherever they fall between the pixels, and is lost there.
Vec2 OutlineOffset(Vec2 offset, const Affine& toScreen) {
    const auto atLeastAPixel = [](float units, float pixelsPerUnit) {
        if (units == 0 || pixelsPerUnit <= 0 || std::abs(units) * pixelsPerUnit >= 1) return units;
        return std::copysign(1 / pixelsPerUnit, units);
    };
    return {atLeastAPixel(offset.x, toScreen.xAxis.Length()), atLeastAPixel(offset.y, toScreen.yAxis.Length())};
}

/// Puts copies of all that the mesh holds in front of its triangles, so that they are drawn first.
void AddShadow(Mesh& mesh, const UiShadow& shadow, const Affine& toScreen) {
    constexpr Vec2 Corners[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const Vec2 offset = shadow.IsOutline() ? OutlineOffset(shadow.offset, toScreen) : shadow.offset;
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<std::uint32_t> indices;
    for (const Vec2 corner : std::span(Corners).first(shadow.IsOutline() ? 4 : 1)) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t i = 0; i < vertexCount; ++i) {
            Vertex vertex = mesh.vertices[i];
            vertex.position += offset * corner;
            vertex.color = shadow.color.Faded(shadow.useGraphicAlpha ? vertex.color.a : 1);
            mesh.vertices.push_back(vertex);
        }
        for (const std::uint32_t index : mesh.indices) indices.push_back(first + index);
    }
    mesh.indices.insert(mesh.indices.begin(), indices.begin(), indices.end());
}

} // namespace

bool Graphic::IsVisible() const {
    const Canvas* canvas = Object().GetInParents<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || !canvas->Enabled()) return false;
    const InheritedUiState state = InheritedUiState::Of(Object());
    if (state.alpha * color.a <= 0 || Object().LocalToWorld().Determinant() == 0) return false;
    const Rect screen = Rect::FromCorners({}, Screen::Size());
    const Rect shown = state.clip ? state.clip->Intersection(screen) : screen;
    return !shown.IsEmpty() && Layout().ScreenRect().Overlaps(shown);
}

void Graphic::Paint(const Context& context) {
    Mesh& mesh = context.list.Scratch();
    BuildMesh(mesh);
    Submit(context, mesh, MainTexture());
}

void Graphic::Submit(const Context& context, Mesh& mesh, const Texture* texture) const {
    // Plain rectangles turned off the grid fade out over their edges' pixels, as multisampling would give them, and
    // those on it stay as they were, pixel for pixel.
    const Material* drawnWith = material.get();
    const bool smooth = !texture && !material &&
                        (IsTurned(context.transform.xAxis) || IsTurned(context.transform.yAxis)) && IsRectangles(mesh);
    if (smooth) {
        GrowRectangles(mesh, Object().LocalToWorld());
        drawnWith = &SmoothEdgeMaterial();
    }
    for (const UiShadow* shadow : Object().GetAll<UiShadow>()) {
        if (shadow->Enabled()) AddShadow(mesh, *shadow, Object().LocalToWorld());
    }
    for (Vertex& vertex : mesh.vertices) vertex.color.a *= context.alpha;
    context.list.Add(mesh, context.transform, {drawnWith, nullptr, texture, context.clip});
}

} // namespace Wexmoral
