#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace Wexmoral {

/// Glyph bitmaps, rasterised when first drawn at about the size that they show at.
class GlyphAtlas {
public:
    struct Entry {
        const Texture* page = nullptr; ///< none for a blank glyph
        Rect quad;                     ///< in ems from the pen
        Rect uv;
    };

    /// The entry, and its page, last at least until the frame is drawn.
    Entry Find(const FontFace& face, std::uint32_t glyph, float screenPixelsPerEm);

    /// Starts over when it has grown too large. Only between frames, when no draw list points at a page.
    void Trim();

    /// A picture that the card samples as it samples a page, of one texel: text's way is drawn ahead over it.
    static std::shared_ptr<Texture> PageOfOneTexel();

private:
    Entry Add(const FontFace::Bitmap& bitmap, int pixelsPerEm);
    PixelRect Allocate(int width, int height);

    struct Shelf {
        int y, height, usedWidth;
    };

    std::map<std::tuple<const FontFace*, std::uint32_t, int>, Entry> entries;
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<Shelf> shelves; ///< of the last page
};

} // namespace Wexmoral
