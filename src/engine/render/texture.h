#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/platform/zeroed_bytes.h"

namespace Wexmoral {

namespace Gl {
class TextureCache;
}
struct CompressedPng;
struct DecodedPng;
class PngRows;

/// Straight alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(Color color) {
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Pixel&) const = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

enum class TextureFilter {
    Point,
    Bilinear,
    Mipmapped, ///< bilinear, and stays smooth when drawn much smaller than it is
};

/// Which channels a texture keeps of each pixel, here and on the card.
enum class TexelFormat : std::uint8_t {
    Coverage, ///< white: only each pixel's coverage, a quarter of the memory, as for the glyphs' pages
    Grey,     ///< straight luminance and coverage, half the memory
    Colour,   ///< straight red, green, blue and coverage
};

constexpr int BytesPerTexel(TexelFormat format) {
    switch (format) {
        case TexelFormat::Coverage: return 1;
        case TexelFormat::Grey: return 2;
        case TexelFormat::Colour: return 4;
    }
    return 4;
}

/// Whether anything but the card reads a texture's pixels. A fact of the picture, fixed when it is made, so that all
/// who hold it see the same.
enum class PixelUse : std::uint8_t {
    Kept,
    /// Only ever drawn, such as a backdrop: a picture decoded from a PNG keeps its compressed data instead of its
    /// pixels, and the card takes its rows as they are inflated; one made in memory gives its pixels back as the card
    /// takes them, from the bottom row up. Nothing may cut it.
    DrawOnly,
};

/// A picture in memory, bottom row first. It reaches the graphics card when it is first drawn, so that the game also
/// runs with none. Always held by a shared_ptr.
///
/// Every accessor means the same whatever channels it keeps (`Format`): `At` and `Row` read straight colour, and
/// `Texels` the bytes as kept. They throw std::logic_error only for a picture that is only drawn: for its rows that
/// have been sent, or for any row of one that keeps its compressed data.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A texel of a grey picture.
    struct Grey {
        std::uint8_t luminance = 0, coverage = 0;

        constexpr bool operator==(const Grey&) const = default;
    };

    Texture(std::string textureName, int pixelWidth, int pixelHeight, Pixel fill = {}, PixelUse use = PixelUse::Kept);
    /// Clear, keeping those channels.
    Texture(std::string textureName, int pixelWidth, int pixelHeight, TexelFormat format,
            PixelUse use = PixelUse::Kept);
    ~Texture();

    /// Throws ContentError for damaged bytes. It keeps the fewest channels that hold the picture: coverage alone for
    /// one that is white wherever it shows (the glows, rings and icons that their renderers tint), luminance and
    /// coverage for one that is grey wherever it shows (the fighter's metal). One that is only drawn keeps its
    /// compressed data where the lean way of decoding takes it (`KeepsCompressed`), and its channels and shown bounds
    /// are measured a row at a time.
    static std::shared_ptr<Texture> DecodePng(std::string name, std::string_view bytes, PixelUse use = PixelUse::Kept);
    /// As `DecodePng`, of pixels decoded already: their bytes become its texels.
    static std::shared_ptr<Texture> OfDecodedPng(std::string name, DecodedPng pixels, PixelUse use = PixelUse::Kept);
    std::string EncodePng() const;

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    TexelFormat Format() const { return format; }
    PixelUse Use() const { return use; }

    Pixel At(int x, int y) const {
        const std::uint8_t* texel = Texels(y, y + 1).data() + static_cast<std::size_t>(x) * BytesPerTexel(format);
        switch (format) {
            case TexelFormat::Coverage: return Pixel{255, 255, 255, texel[0]};
            case TexelFormat::Grey: return Pixel{texel[0], texel[0], texel[0], texel[1]};
            case TexelFormat::Colour: break;
        }
        return Pixel{texel[0], texel[1], texel[2], texel[3]};
    }
    /// The row's pixels, each as `At` reads it.
    std::vector<Pixel> Row(int y) const {
        std::vector<Pixel> row;
        row.reserve(width);
        for (int x = 0; x < width; ++x) row.push_back(At(x, y));
        return row;
    }
    /// For writing: the row is uploaded again before it is next drawn. A picture that keeps fewer channels keeps all
    /// four from here on.
    std::span<Pixel> EditRow(int y);
    /// Those rows' texels as kept, `BytesPerTexel(Format())` bytes each: for the uploader, and for pictures that are
    /// written in the channels that they keep.
    std::span<const std::uint8_t> Texels(int firstRow, int lastRow) const {
        if (texels.empty() || firstRow < rowsGivenBack) ThrowPixelsGone();
        return std::span<const std::uint8_t>(texels).subspan(firstRow * RowBytes(), (lastRow - firstRow) * RowBytes());
    }
    std::span<const std::uint8_t> Texels() const { return Texels(0, height); }
    /// For writing a row's texels as kept, as `EditRow` writes its pixels.
    std::span<std::uint8_t> EditTexels(int y);

    /// A copy of a block that lies inside this texture, keeping all four channels. Throws std::logic_error for a
    /// picture that is only drawn.
    std::shared_ptr<Texture> Cut(std::string cutName, PixelRect block) const;

    /// The smallest block that holds every pixel that is not wholly transparent, as decoded; all of it for a picture
    /// made or edited in memory.
    PixelRect ShownBounds() const { return shownBounds; }
    /// How many rows and columns in from its nearest edge are wholly transparent, by `ShownBounds`.
    int ClearMargin() const;
    /// How far, in texels, the texels that a pixel's filtered reads of it take in can lie from the point read, drawn at
    /// up to this many texels a pixel, and half a pixel more, as a pixel shaded at its middle may be drawn for one of
    /// its samples. Infinite where a level that the reads may take holds all of it in one texel.
    float FilterReach(float texelsPerPixel) const;
    /// Counts the edits: a picture kept of what it showed is stale once this moved.
    std::uint64_t Revision() const { return revision; }

    /// Whether all its pixels are still in memory.
    bool HasPixels() const { return !texels.empty() && rowsGivenBack == 0; }
    /// Whether it keeps its pixel data compressed, for the card alone, which is sent it as it is inflated: as often as
    /// the card's copy is made again.
    bool KeepsCompressed() const { return compressed != nullptr; }
    /// Whether the card can be sent it again once its copy has gone.
    bool CanBeSentAgain() const { return KeepsCompressed() || HasPixels(); }

    std::string name;
    TextureFilter filter = TextureFilter::Mipmapped;

private:
    // The uploader holds its textures as const, and alone takes their edits and gives back what the card has.
    friend class Gl::TextureCache;
    friend class CompressedTexels;

    /// Keeps those texels, `BytesPerTexel(format)` bytes a pixel, bottom row first.
    Texture(std::string textureName, int pixelWidth, int pixelHeight, TexelFormat format, PixelUse use,
            ZeroedBytes texels);
    /// A picture only drawn that keeps that data, whose rows it reads once to measure them. Throws ContentError.
    static std::shared_ptr<Texture> OfCompressedPng(std::string name, CompressedPng png);

    /// The rows edited since the last call, as first and one past the last.
    std::pair<int, int> TakeEditedRows() const;
    /// Once the card holds that many rows from the bottom, which it was sent in order: a picture that is only drawn
    /// gives back those rows' whole pages, and all of its pixels with the last row. True when it gave them all.
    bool GiveBackRowsSent(int rowsSent) const;
    /// Those rows' texels when `GiveBackRowsSent` would give them back once the card has them, for the uploader to
    /// overwrite as it sends them; empty for a picture that keeps them.
    std::span<std::uint8_t> TexelsToGiveBack(int firstRow, int lastRow) const;

    /// A row's texels as kept.
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * BytesPerTexel(format); }
    /// Those rows' pixels, as `At` reads them.
    std::vector<Pixel> RowsAsPixels(int firstRow, int lastRow) const;
    void MarkEdited(int y);
    [[noreturn]] void ThrowPixelsGone() const;

    int width;
    int height;
    TexelFormat format;
    PixelUse use;
    /// Every row's texels, bottom row first: given back, by the uploader that holds it as const, as the card takes
    /// the rows of a picture that is only drawn.
    mutable ZeroedBytes texels;
    /// The rows from the bottom that it gave back while the rest were still to be sent.
    mutable int rowsGivenBack = 0;
    /// The rows edited since the uploader last took them, which it resets.
    mutable int firstEdited;
    mutable int lastEdited = 0;
    std::uint64_t revision = 0;
    PixelRect shownBounds;
    /// In place of the texels, for a picture that is only drawn and keeps its PNG's data.
    std::unique_ptr<const CompressedPng> compressed;
};

using TexturePtr = std::shared_ptr<const Texture>;

/// The texels of a picture that keeps its compressed data, inflated a row at a time from the top, in the channels that
/// it keeps: what the uploader sends the card from, a band at a time, so that its whole pixels never stand in memory.
/// The picture must outlive it.
class CompressedTexels {
public:
    explicit CompressedTexels(const Texture& texture);
    ~CompressedTexels();
    /// Writes the next row's texels, from the top, as `Texture::Texels` would give them.
    void Next(std::span<std::uint8_t> rowTexels);

private:
    std::unique_ptr<PngRows> rows;
    TexelFormat format;
    int channels;
    std::vector<Pixel> pixels;
};

} // namespace Wexmoral
