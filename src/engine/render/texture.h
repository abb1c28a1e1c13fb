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

/// A picture in memory, bottom row first. It reaches the graphics card when it is first drawn, so that the game also
/// runs with none. Always held by a shared_ptr.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// White, of which only each pixel's coverage is kept, here and on the card: a quarter of the memory, as for the
    /// glyphs' pages. Its rows are read and edited as coverage alone.
    struct OneChannel {};
    /// Straight luminance and coverage, for a picture that is grey wherever it shows.
    struct Grey {
        std::uint8_t luminance = 0, coverage = 0;

        constexpr bool operator==(const Grey&) const = default;
    };

    Texture(std::string textureName, int pixelWidth, int pixelHeight, Pixel fill = {});
    /// Clear.
    Texture(std::string textureName, int pixelWidth, int pixelHeight, OneChannel);

    /// Throws ContentError for damaged bytes. A picture that is white wherever it shows keeps its coverage alone, as
    /// `OneChannel` does: the glows, rings and icons that their renderers tint. One that is grey wherever it shows
    /// keeps its luminance and coverage (`IsGrey`), half the memory, here and on the card: the fighter's metal.
    static std::shared_ptr<Texture> DecodePng(std::string name, std::string_view bytes);
    std::string EncodePng() const;

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    Pixel At(int x, int y) const {
        if (IsOneChannel()) return Pixel{255, 255, 255, Coverage()[y * width + x]};
        if (IsGrey()) {
            const auto [luminance, coverage] = Greys()[y * width + x];
            return Pixel{luminance, luminance, luminance, coverage};
        }
        return Pixels()[y * width + x];
    }
    std::span<const Pixel> Row(int y) const { return std::span(Pixels()).subspan(y * width, width); }
    /// For writing: the row is uploaded again before it is next drawn.
    std::span<Pixel> EditRow(int y);
    bool IsOneChannel() const { return oneChannel; }
    /// Every row's coverage, bottom row first.
    std::span<const std::uint8_t> Coverage() const {
        if (coverage.empty()) ThrowPixelsGone();
        return coverage;
    }
    std::span<const std::uint8_t> CoverageRow(int y) const { return Coverage().subspan(y * width, width); }
    std::span<std::uint8_t> EditCoverageRow(int y);
    bool IsGrey() const { return isGrey; }
    /// Every row's luminance and coverage, bottom row first.
    std::span<const Grey> Greys() const {
        if (grey.empty()) ThrowPixelsGone();
        return grey;
    }

    /// A copy of a block that lies inside this texture.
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
    /// Counts the calls to `EditRow`: a picture kept of what it showed is stale once this moved.
    std::uint64_t Revision() const { return revision; }
    /// The rows edited since the last call, as first and one past the last. For the uploader.
    std::pair<int, int> TakeEditedRows() const;

    /// For a picture that is only ever drawn, such as a backdrop: its pixels are given back once the card has all of
    /// them, and nothing may read or edit them after that.
    void DrawOnly() const { drawOnly = true; }
    /// Whether its pixels are still in memory.
    bool HasPixels() const { return !pixels.empty() || !coverage.empty() || !grey.empty(); }
    /// For the uploader, once the card holds every row. True when that gave back its pixels.
    bool Sent() const {
        if (!drawOnly || !HasPixels() || firstEdited < lastEdited) return false;
        GiveBackPixels();
        return true;
    }

    std::string name;
    TextureFilter filter = TextureFilter::Mipmapped;

private:
    struct Sized {};
    /// With no pixels yet.
    Texture(Sized, std::string textureName, int pixelWidth, int pixelHeight);

    /// Those rows' pixels, also of a picture that keeps fewer channels.
    std::vector<Pixel> RowsAsPixels(int firstRow, int lastRow) const;
    void KeepFewerChannels();
    /// Throws std::logic_error once they have been given back, or for one channel.
    const std::vector<Pixel>& Pixels() const {
        if (pixels.empty()) ThrowPixelsGone();
        return pixels;
    }
    void MarkEdited(int y);
    PixelRect MeasureShownBounds() const;
    [[noreturn]] void ThrowPixelsGone() const;
    void GiveBackPixels() const;

    int width;
    int height;
    /// Empty once a picture that is only drawn has been sent.
    mutable std::vector<Pixel> pixels;
    mutable ZeroedBytes coverage;   ///< instead, for one channel
    mutable std::vector<Grey> grey; ///< instead, for grey
    bool oneChannel = false;
    bool isGrey = false;
    mutable bool drawOnly = false;
    mutable int firstEdited;
    mutable int lastEdited = 0;
    std::uint64_t revision = 0;
    PixelRect shownBounds;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace Wexmoral
