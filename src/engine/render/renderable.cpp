/*
 * Attaching puts a renderable on the renderer's list, from which each draw picks the active ones;
 * `Submit` passes material and properties by pointer.
 */
#include "engine/render/renderable.h"

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace Wexmoral {

void Renderable::OnAttach() {
    Renderer::Get().Register(*this);
}

void MaterialRenderer::Submit(DrawList& list, const Mesh& mesh, const Affine& transform, const Texture* texture) const {
    list.Add(mesh, transform, {material.get(), &properties, texture});
}

} // namespace Wexmoral
