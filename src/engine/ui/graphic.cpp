#include "engine/ui/graphic.h"

#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace Wexmoral {
namespace {

/// Puts copies of all that the mesh holds in front of its triangles, so that they are drawn first.
void AddShadow(Mesh& mesh, const UiShadow& shadow) {
    constexpr Vec2 Corners[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const std::size_t vertexCount = mesh.vertices.size();
    std::vector<std::uint32_t> indices;
    for (const Vec2 corner : std::span(Corners).first(shadow.IsOutline() ? 4 : 1)) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t i = 0; i < vertexCount; ++i) {
            Vertex vertex = mesh.vertices[i];
            vertex.position += shadow.offset * corner;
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
    for (const UiShadow* shadow : Object().GetAll<UiShadow>()) {
        if (shadow->Enabled()) AddShadow(mesh, *shadow);
    }
    for (Vertex& vertex : mesh.vertices) vertex.color.a *= context.alpha;
    context.list.Add(mesh, context.transform, {material.get(), nullptr, texture, context.clip});
}

} // namespace Wexmoral
