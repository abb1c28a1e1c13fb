#include "engine/ui/label.h"

#include "engine/render/draw_list.h"
#include "engine/text/text_mesh.h"
#include "engine/text/typography.h"

namespace Wexmoral {
namespace {

/// A label's scale against its canvas, in steps of half an octave: one that grows stays sharp, and one that only
/// pulses needs no new glyph bitmaps.
float CoarseZoom(const Affine& toScreen, float canvasPixelsPerUnit) {
    constexpr float StepsPerOctave = 2;
    const float zoom = std::max(toScreen.xAxis.Length(), toScreen.yAxis.Length()) / canvasPixelsPerUnit;
    return std::exp2(std::round(std::log2(zoom) * StepsPerOctave) / StepsPerOctave);
}

} // namespace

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
    const float pixelsPerUnit = context.pixelsPerUnit * CoarseZoom(Object().LocalToWorld(), context.pixelsPerUnit);
    BuildTextMeshes(Lines(), {Box().Min(), color, pixelsPerUnit, page}, context.list.Scratch(),
                    [&](Mesh& mesh, const Texture& glyphs) { Submit(context, mesh, &glyphs); });
}

} // namespace Wexmoral
