#pragma once

#include <functional>

#include "engine/text/text_layout.h"

namespace Wexmoral {

struct Mesh;
class Texture;

struct TextPaint {
    Vec2 origin; ///< the lower-left corner of the layout's box
    /// A colour tag replaces its hue and multiplies its alpha.
    Color color = Color::White;
    /// The screen pixels that a unit of the layout covers, for which the glyphs are rasterised.
    float pixelsPerUnit = 1;
    int page = 0;
};

/// Builds a layout's glyph quads in `scratch`, and hands it to `submit` for each stretch that shares an atlas texture.
void BuildTextMeshes(const TextLayout& layout, const TextPaint& paint, Mesh& scratch,
                     const std::function<void(Mesh&, const Texture&)>& submit);

} // namespace Wexmoral
