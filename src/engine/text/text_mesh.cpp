/*
 * Glyphs of one page of the layout become textured quads in a mesh that is reused for every batch.
 * Layout order is kept, so atlas pages that alternate A, B, A give three calls to `submit`, which
 * must use the mesh before it returns.
 */
#include "engine/text/text_mesh.h"

#include "engine/render/mesh.h"
#include "engine/text/typography.h"

namespace Wexmoral {

void BuildTextMeshes(const TextLayout& layout, const TextPaint& paint, Mesh& scratch,
                     const std::function<void(Mesh&, const Texture&)>& submit) {
    const Texture* texture = nullptr;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.page != paint.page) continue;
        const auto entry = Typography::Get().atlas.Find(*glyph.face, glyph.id, glyph.size * paint.pixelsPerUnit);
        if (!entry.page) continue;
        if (entry.page != texture) {
            if (texture) submit(scratch, *texture);
            scratch.Clear();
            texture = entry.page;
        }
        // The atlas gives quads in ems, hence the scaling by the glyph's size.
        const Rect quad = Rect::FromCorners(entry.quad.Min() * glyph.size, entry.quad.Max() * glyph.size);
        const Color color = glyph.color ? glyph.color->Faded(paint.color.a) : paint.color;
        scratch.AddRect(quad.Moved(paint.origin + glyph.pen), color, entry.uv);
    }
    if (texture) submit(scratch, *texture);
}

} // namespace Wexmoral
