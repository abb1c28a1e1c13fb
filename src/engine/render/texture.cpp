#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include <stb_image_write.h>

#include "engine/content/content.h"
#include "engine/render/png_decoder.h"

namespace Wexmoral {
namespace {

/// The fewest channels that hold these pixels. Where a pixel shows nothing its colour is lost to premultiplying
/// anyway.
TexelFormat FewestChannelsFor(std::span<const Pixel> pixels) {
    const auto white = [](Pixel pixel) { return pixel.a == 0 || (pixel.r == 255 && pixel.g == 255 && pixel.b == 255); };
    const auto grey = [](Pixel pixel) { return pixel.a == 0 || (pixel.r == pixel.g && pixel.g == pixel.b); };
    if (std::ranges::all_of(pixels, white)) return TexelFormat::Coverage;
    if (std::ranges::all_of(pixels, grey)) return TexelFormat::Grey;
    return TexelFormat::Colour;
}

/// Writes the pixels as texels of that format, which holds them: in their own bytes too, as each texel lies no later
/// in them than its pixel.
void KeepAs(TexelFormat format, std::span<const Pixel> pixels, std::uint8_t* texels) {
    switch (format) {
        case TexelFormat::Coverage: std::ranges::transform(pixels, texels, &Pixel::a); return;
        case TexelFormat::Grey:
            for (const Pixel pixel : pixels) {
                *texels++ = pixel.a == 0 ? std::uint8_t{0} : pixel.r;
                *texels++ = pixel.a;
            }
            return;
        case TexelFormat::Colour:
            if (static_cast<const void*>(texels) != pixels.data())
                std::memmove(texels, pixels.data(), pixels.size_bytes());
            return;
    }
}

/// A PNG row's samples of RGB or RGBA as pixels.
void ToPixels(std::span<const std::uint8_t> samples, int channels, Pixel* pixels) {
    if (channels == 4) {
        std::memcpy(static_cast<void*>(pixels), samples.data(), samples.size());
        return;
    }
    for (std::size_t at = 0; at < samples.size(); at += 3)
        *pixels++ = {samples[at], samples[at + 1], samples[at + 2], 255};
}

/// The smallest block that holds every pixel that is not wholly transparent, of pixels given row after row.
PixelRect ShownBlock(std::span<const Pixel> pixels, int width, int height) {
    const auto shown = [](Pixel pixel) { return pixel.a != 0; };
    const auto row = [&](int y) { return pixels.subspan(static_cast<std::size_t>(y) * width, width); };
    int first = 0, last = height - 1;
    while (first < height && std::ranges::none_of(row(first), shown)) ++first;
    if (first == height) return {};
    while (std::ranges::none_of(row(last), shown)) --last;
    // Each row between needs looking at only outside what the rows before have shown.
    int left = width, right = -1;
    for (int y = first; y <= last; ++y) {
        const std::span<const Pixel> pixelsOfRow = row(y);
        for (int x = 0; x < left; ++x) {
            if (shown(pixelsOfRow[x])) left = x;
        }
        for (int x = width - 1; x > right; --x) {
            if (shown(pixelsOfRow[x])) right = x;
        }
    }
    return {left, first, right - left + 1, last - first + 1};
}

/// Coverage alone, as a page of glyphs keeps, is filled a little at a time: in pages that cost only where they are
/// written. The rest is all written anyway, and stays where the allocator's figures of the live heap see it.
ZeroedBytes TexelsFor(TexelFormat format, std::size_t pixels) {
    const std::size_t size = pixels * BytesPerTexel(format);
    return ZeroedBytes(size,
                       format == TexelFormat::Coverage ? ZeroedBytes::Source::Pages : ZeroedBytes::Source::Allocator);
}

} // namespace

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, TexelFormat texelFormat, PixelUse pixelUse,
                 ZeroedBytes texelsToKeep)
    : name(std::move(textureName)),
      width(pixelWidth),
      height(pixelHeight),
      format(texelFormat),
      use(pixelUse),
      texels(std::move(texelsToKeep)),
      firstEdited(pixelHeight),
      shownBounds{0, 0, pixelWidth, pixelHeight} {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A texture needs at least one pixel.");
}

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, TexelFormat texelFormat, PixelUse pixelUse)
    : Texture(std::move(textureName), pixelWidth, pixelHeight, texelFormat, pixelUse, ZeroedBytes()) {
    texels = TexelsFor(format, static_cast<std::size_t>(width) * height);
}

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, Pixel fill, PixelUse pixelUse)
    : Texture(std::move(textureName), pixelWidth, pixelHeight, TexelFormat::Colour, pixelUse) {
    // The bytes start clear: a clear picture leaves its pages untouched until it is drawn on.
    if (fill != Pixel{}) std::ranges::fill(std::span(reinterpret_cast<Pixel*>(texels.data()), texels.size() / 4), fill);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::DecodePng(std::string name, std::string_view bytes, PixelUse use) {
    if (use == PixelUse::DrawOnly) {
        if (std::optional<CompressedPng> png = CompressedPlainPng(name, bytes))
            return OfCompressedPng(std::move(name), std::move(*png));
    }
    DecodedPng pixels = DecodePngPixels(name, bytes);
    return OfDecodedPng(std::move(name), std::move(pixels), use);
}

std::shared_ptr<Texture> Texture::OfCompressedPng(std::string name, CompressedPng png) {
    // What `OfDecodedPng` measures of the whole picture, a row at a time: its channels and its shown block, from the
    // top.
    const int width = png.width, height = png.height;
    PngRows rows(name, png);
    std::vector<Pixel> row(width);
    bool white = true, grey = true;
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        ToPixels(rows.Next(), png.channels, row.data());
        for (int x = 0; x < width; ++x) {
            const Pixel pixel = row[x];
            if (pixel.a == 0) continue;
            white = white && pixel.r == 255 && pixel.g == 255 && pixel.b == 255;
            grey = grey && pixel.r == pixel.g && pixel.g == pixel.b;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    rows.CheckEnd();

    const TexelFormat format = white ? TexelFormat::Coverage : grey ? TexelFormat::Grey : TexelFormat::Colour;
    const std::shared_ptr<Texture> texture(
        new Texture(std::move(name), width, height, format, PixelUse::DrawOnly, ZeroedBytes()));
    texture->shownBounds =
        bottom < 0 ? PixelRect{} : PixelRect{left, height - 1 - bottom, right - left + 1, bottom - top + 1};
    texture->compressed = std::make_unique<const CompressedPng>(std::move(png));
    return texture;
}

CompressedTexels::CompressedTexels(const Texture& texture)
    : rows(std::make_unique<PngRows>(texture.name, *texture.compressed)),
      format(texture.Format()),
      channels(texture.compressed->channels),
      pixels(texture.Width()) {}

CompressedTexels::~CompressedTexels() = default;

void CompressedTexels::Next(std::span<std::uint8_t> rowTexels) {
    ToPixels(rows->Next(), channels, pixels.data());
    KeepAs(format, pixels, rowTexels.data());
}

std::shared_ptr<Texture> Texture::OfDecodedPng(std::string name, DecodedPng pixels, PixelUse use) {
    const int width = pixels.width, height = pixels.height;
    const std::span<const Pixel> topRowFirst(reinterpret_cast<const Pixel*>(pixels.rgba.data()),
                                             static_cast<std::size_t>(width) * height);
    const TexelFormat format = FewestChannelsFor(topRowFirst);
    const PixelRect shown = ShownBlock(topRowFirst, width, height);

    // The texels take their pixels' bytes, which then lose what the format leaves out, and the rows swap ends.
    ZeroedBytes texels = std::move(pixels.rgba);
    KeepAs(format, topRowFirst, texels.data());
    texels.ShrinkTo(topRowFirst.size() * BytesPerTexel(format));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerTexel(format);
    for (int y = 0, mirror = height - 1; y < mirror; ++y, --mirror) {
        std::swap_ranges(texels.data() + y * rowBytes, texels.data() + (y + 1) * rowBytes,
                         texels.data() + mirror * rowBytes);
    }

    const std::shared_ptr<Texture> texture(new Texture(std::move(name), width, height, format, use, std::move(texels)));
    texture->shownBounds =
        shown.width == 0 ? shown : PixelRect{shown.x, height - shown.y - shown.height, shown.width, shown.height};
    return texture;
}

std::vector<Pixel> Texture::RowsAsPixels(int firstRow, int lastRow) const {
    if (format == TexelFormat::Colour) {
        const std::span<const std::uint8_t> bytes = Texels(firstRow, lastRow);
        std::vector<Pixel> rows(bytes.size() / sizeof(Pixel));
        std::memcpy(static_cast<void*>(rows.data()), bytes.data(), bytes.size());
        return rows;
    }
    std::vector<Pixel> rows;
    rows.reserve(static_cast<std::size_t>(lastRow - firstRow) * width);
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < width; ++x) rows.push_back(At(x, y));
    }
    return rows;
}

int Texture::ClearMargin() const {
    const PixelRect& shown = shownBounds;
    return std::min({shown.x, shown.y, width - shown.x - shown.width, height - shown.y - shown.height});
}

float Texture::FilterReach(float texelsPerPixel) const {
    // The reads take the level below that of the size drawn and the one above it: a little above, as the card's
    // measure of the size may round.
    constexpr float LevelSlack = 1.02f;
    const float perPixel = std::max(texelsPerPixel, 1.0f);
    const int level = filter == TextureFilter::Mipmapped ? static_cast<int>(std::log2(perPixel * LevelSlack)) + 1 : 0;
    const int block = 1 << std::min(level, 30);
    const int levelWidth = width / block, levelHeight = height / block;
    if (levelWidth < 2 || levelHeight < 2) return Infinity;
    // Each texel of that level is the mean of a block, and a filtered read takes in the texels whose middles lie
    // within one of its texels. Where a side is no multiple of the block, the level's texels stand off their blocks,
    // or, built by the card, take in their neighbours' too: by at most another block.
    const bool whole = levelWidth * block == width && levelHeight * block == height;
    return (whole ? 1.5f : 2.5f) * static_cast<float>(block) + 0.5f * perPixel;
}

std::string Texture::EncodePng() const {
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    const int stride = width * static_cast<int>(sizeof(Pixel));
    const std::vector<Pixel> rows = RowsAsPixels(0, height);
    stbi_write_png_to_func(append, &bytes, width, height, sizeof(Pixel), &rows[(height - 1) * width], -stride);
    return bytes;
}

std::span<Pixel> Texture::EditRow(int y) {
    if (format != TexelFormat::Colour) {
        const std::vector<Pixel> pixels = RowsAsPixels(0, height);
        ZeroedBytes colours = TexelsFor(TexelFormat::Colour, pixels.size());
        std::memcpy(colours.data(), pixels.data(), colours.size());
        texels = std::move(colours);
        format = TexelFormat::Colour;
        // Every row is sent again, in its new channels.
        firstEdited = 0;
        lastEdited = height;
    }
    const std::span<std::uint8_t> row = EditTexels(y);
    return {reinterpret_cast<Pixel*>(row.data()), row.size() / sizeof(Pixel)};
}

std::span<std::uint8_t> Texture::EditTexels(int y) {
    if (texels.empty() || y < rowsGivenBack) ThrowPixelsGone();
    MarkEdited(y);
    return std::span<std::uint8_t>(texels).subspan(y * RowBytes(), RowBytes());
}

void Texture::MarkEdited(int y) {
    firstEdited = std::min(firstEdited, y);
    lastEdited = std::max(lastEdited, y + 1);
    ++revision;
    shownBounds = {0, 0, width, height};
}

std::shared_ptr<Texture> Texture::Cut(std::string cutName, PixelRect block) const {
    if (use == PixelUse::DrawOnly) {
        throw std::logic_error("'" + cutName + "' cannot be cut from '" + name +
                               "': that picture is only drawn, and its pixels go once the card has them.");
    }
    if (block.x < 0 || block.y < 0 || block.x + block.width > width || block.y + block.height > height) {
        throw std::invalid_argument("The block to cut lies outside the texture '" + name + "'.");
    }
    const auto cut = std::make_shared<Texture>(std::move(cutName), block.width, block.height);
    cut->filter = filter;
    for (int y = 0; y < block.height; ++y) {
        const std::vector<Pixel> row = RowsAsPixels(block.y + y, block.y + y + 1);
        std::ranges::copy(std::span(row).subspan(block.x, block.width), cut->EditRow(y).begin());
    }
    return cut;
}

std::pair<int, int> Texture::TakeEditedRows() const {
    return {std::exchange(firstEdited, height), std::exchange(lastEdited, 0)};
}

bool Texture::GiveBackRowsSent(int rowsSent) const {
    if (TexelsToGiveBack(rowsGivenBack, rowsSent).empty()) return false;
    if (rowsSent < height) {
        texels.GiveBackFront(rowsSent * RowBytes());
        rowsGivenBack = rowsSent;
        return false;
    }
    texels = {};
    rowsGivenBack = 0;
    return true;
}

std::span<std::uint8_t> Texture::TexelsToGiveBack(int firstRow, int lastRow) const {
    if (use != PixelUse::DrawOnly || firstEdited < lastEdited || texels.empty() || firstRow < rowsGivenBack) return {};
    return std::span<std::uint8_t>(texels).subspan(firstRow * RowBytes(), (lastRow - firstRow) * RowBytes());
}

void Texture::ThrowPixelsGone() const {
    if (compressed)
        throw std::logic_error("The pixels of '" + name + "' are kept compressed for the card: it is only drawn.");
    throw std::logic_error("The pixels of '" + name + "' were given back as the card took them: it is only drawn.");
}

} // namespace Wexmoral
