#include "engine/render/sprite_stamp_renderer.h"

#include "engine/render/draw_list.h"

namespace Wexmoral {

void SpriteStampRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0) return;
    // A mesh for each, as separate sprites would give: the list then batches and culls them as it would those.
    const Affine& toWorld = Object().LocalToWorld();
    for (const Affine& stamp : stamps) {
        Mesh& mesh = list.Scratch();
        mesh.AddRect(sprite->Bounds(), color);
        Submit(list, mesh, toWorld * stamp, sprite->texture.get());
    }
}

} // namespace Wexmoral
