/*
 * Glyphs are rasterised on first request and packed into square texture pages. Find rounds the
 * size, looks the glyph up by face, id and size, and on a miss has Add reserve a block through
 * Allocate and copy the bitmap in. Allocate fills shelves, rows of equal height, which describe
 * the last page only; that is why Add may write to `pages.back()`.
 */
#include "engine/text/glyph_atlas.h"

#include <utility>

namespace Wexmoral {
namespace {

constexpr int PageSide = 1024;
constexpr std::size_t MaxPages = 8;
constexpr int Padding = 1;
constexpr int ShelfStep = 8;

/// Glyphs are not snapped to pixels, so small ones are rasterised larger, and stay crisp wherever they fall.
int RasterSize(float pixelsPerEm) {
    // Six sizes to a doubling let nearby sizes share an entry: 96 becomes 2^(40/6), rounded to
    // 102, while 24 is first raised to 36 and stays there.
    constexpr float StepsPerOctave = 6;
    const float oversampled = pixelsPerEm * Lerp(1.5f, 1.0f, InverseLerp(24, 96, pixelsPerEm));
    return RoundToInt(std::exp2(std::round(std::log2(Clamp(oversampled, 8, 320)) * StepsPerOctave) / StepsPerOctave));
}

std::shared_ptr<Texture> Page(int side) {
    auto page = std::make_shared<Texture>("Glyphs", side, side, TexelFormat::Coverage);
    page->filter = TextureFilter::Bilinear;
    return page;
}

} // namespace

std::shared_ptr<Texture> GlyphAtlas::PageOfOneTexel() {
    return Page(1);
}

GlyphAtlas::Entry GlyphAtlas::Find(const FontFace& face, std::uint32_t glyph, float screenPixelsPerEm) {
    const int size = RasterSize(screenPixelsPerEm);
    const std::tuple key(&face, glyph, size);
    if (const auto known = entries.find(key); known != entries.end()) return known->second;
    const Entry entry = Add(face.Rasterize(glyph, size), size);
    return entries[key] = entry;
}

void GlyphAtlas::Trim() {
    if (pages.size() > MaxPages) *this = {};
}

GlyphAtlas::Entry GlyphAtlas::Add(const FontFace::Bitmap& bitmap, int pixelsPerEm) {
    const int width = bitmap.width + 2 * Padding, height = bitmap.height + 2 * Padding;
    // The empty entry is stored like any other, so a blank or oversized glyph is not rasterised
    // again.
    if (bitmap.width == 0 || bitmap.height == 0 || std::max(width, height) > PageSide) return {};

    const PixelRect block = Allocate(width, height);
    Texture& page = *pages.back();
    for (int y = 0; y < bitmap.height; ++y) {
        // The copy turns the bitmap over: its last row goes to the block's lowest y.
        const std::uint8_t* coverage = bitmap.rows + (bitmap.height - 1 - y) * bitmap.pitch;
        std::ranges::copy(std::span(coverage, bitmap.width),
                          page.EditTexels(block.y + Padding + y).subspan(block.x + Padding).begin());
    }
    const auto scaled = [&](int x, int y, float unit) { return Rect{x / unit, y / unit, width / unit, height / unit}; };
    return {&page, scaled(bitmap.left - Padding, bitmap.top + Padding - height, static_cast<float>(pixelsPerEm)),
            scaled(block.x, block.y, PageSide)};
}

PixelRect GlyphAtlas::Allocate(int width, int height) {
    // A height of 13, padding included, takes a shelf of 16.
    const int shelfHeight = std::min((height + ShelfStep - 1) / ShelfStep * ShelfStep, PageSide);
    for (Shelf& shelf : shelves) {
        if (shelf.height != shelfHeight || shelf.usedWidth + width > PageSide) continue;
        return {std::exchange(shelf.usedWidth, shelf.usedWidth + width), shelf.y, width, height};
    }

    // Without shelves the top is the page's side, so the first request opens a page.
    int top = shelves.empty() ? PageSide : shelves.back().y + shelves.back().height;
    if (top + shelfHeight > PageSide) {
        pages.push_back(Page(PageSide));
        shelves.clear();
        top = 0;
    }
    shelves.push_back({top, shelfHeight, width});
    return {0, top, width, height};
}

} // namespace Wexmoral
