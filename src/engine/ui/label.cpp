#include "engine/ui/label.h"

#include "engine/render/draw_list.h"
#include "engine/text/typography.h"

namespace Wexmoral {

const TextLayout& Label::Lines() const {
    const Vec2 box = Box().Size();
    const int revision = Typography::Get().Revision();
    if (laidOut.revision != revision || laidOut.box != box || laidOut.style != style || laidOut.text != text) {
        layout = LayOutText(text, style, box);
        laidOut = {text, style, box, revision};
    }
    return layout;
}

Vec2 Label::PreferredSize(float width) const {
    const Vec2 margins{margin.left + margin.right, margin.bottom + margin.top};
    return LayOutText(text, style, {width - margins.x, Infinity}).extent + margins;
}

void Label::Paint(const Context& context) {
    const Vec2 origin = Box().Min();
    Mesh& mesh = context.list.Scratch();
    const Texture* atlasPage = nullptr;
    for (const PlacedGlyph& glyph : Lines().glyphs) {
        if (glyph.page != page) continue;
        // By the canvas's scale alone, so that a label that pulses is not rasterised anew in every frame.
        const auto entry = Typography::Get().atlas.Find(*glyph.face, glyph.id, glyph.size * context.pixelsPerUnit);
        if (!entry.page) continue;
        if (atlasPage && atlasPage != entry.page) {
            Submit(context, mesh, atlasPage);
            mesh.Clear();
        }
        atlasPage = entry.page;
        const Rect quad = Rect::FromCorners(entry.quad.Min() * glyph.size, entry.quad.Max() * glyph.size);
        mesh.AddRect(quad.Moved(origin + glyph.pen), glyph.color ? glyph.color->Faded(color.a) : color, entry.uv);
    }
    Submit(context, mesh, atlasPage);
}

} // namespace Wexmoral
