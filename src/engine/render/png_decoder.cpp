#include "engine/render/png_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/base/byte_order.h"
#include "engine/content/content.h"

// The decoder's buffers grow through this, which holds them to what the picture's header implies (below).
namespace Wexmoral {
namespace {
void* GrowPngBuffer(void* block, std::size_t oldSize, std::size_t size);
} // namespace
} // namespace Wexmoral

// The game's own build of the decoder, for PNG alone and with its size limit; every function is private to this file,
// so none clashes with the library's build, which takes every format it knows.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-parameter"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (Wexmoral::MaxPictureSide)
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC_SIZED(block, oldSize, size) Wexmoral::GrowPngBuffer(block, oldSize, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Wexmoral {
namespace {

/// What one decoding on this thread may inflate the picture's data to. The decoder sets aside each of its buffers at
/// the size that the header implies but two, which it grows: the compressed data, which it gathers chunk by chunk
/// from nothing and so to no more than the file holds, and the inflated data. That it starts at the size of the rows
/// of a picture that is not interlaced, and doubles until what it inflates fits. So it may grow only from less than
/// what the header implies, to less than twice that: anything else holds more than the header implies. So it is in
/// stb_image v2.27, as Debian's libstb-dev 0.0~git20220908 ships it, against which this and `ChunkFault` were checked:
/// cmake/stb_headers.cmake stops the build on another version and fails a test on another text.
struct Inflation {
    std::size_t inflatedBytes = 0;
    void* compressed = nullptr;
    bool overflowed = false;
};
thread_local Inflation* inflation = nullptr;

void* GrowPngBuffer(void* block, std::size_t oldSize, std::size_t size) {
    const bool isCompressed = !block || (inflation && block == inflation->compressed);
    if (inflation && !isCompressed && (oldSize >= inflation->inflatedBytes || size / 2 >= inflation->inflatedBytes)) {
        inflation->overflowed = true;
        return nullptr;
    }
    void* grown = std::realloc(block, size);
    if (inflation && isCompressed && grown) inflation->compressed = grown;
    return grown;
}

constexpr std::string_view PngSignature{"\x89PNG\r\n\x1a\n", 8};
// Where the header chunk's fields lie: after the signature, its length and its type.
constexpr std::size_t ChunkTypeOffset = 12;
constexpr std::size_t WidthOffset = 16;
constexpr std::size_t HeightOffset = 20;
constexpr std::size_t DepthOffset = 24;
constexpr std::size_t ColourTypeOffset = 25;
constexpr std::size_t InterlaceOffset = 28;
constexpr std::size_t HeaderEnd = 29;
/// A chunk's length, type and sum around its data.
constexpr std::size_t ChunkFrame = 12;

/// The samples of each pixel of a colour type: grey, -, RGB, palette index, grey and alpha, -, RGBA.
constexpr int ChannelsOfColourType[] = {1, 0, 3, 1, 2, 0, 4};

/// The bytes that the picture's data inflates to: for each row, of the picture or of each of the seven passes of an
/// interlaced one, a byte that names its filter and then its samples, padded to whole bytes.
std::uint64_t InflatedBytes(std::uint64_t width, std::uint64_t height, std::string_view bytes) {
    const auto colourType = static_cast<std::uint8_t>(bytes[ColourTypeOffset]);
    const std::uint64_t bitsPerPixel =
        static_cast<std::uint8_t>(bytes[DepthOffset]) *
        std::uint64_t(colourType < std::size(ChannelsOfColourType) ? ChannelsOfColourType[colourType] : 0);
    const auto rows = [&](std::uint64_t columns, std::uint64_t count) {
        return columns == 0 ? 0 : count * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (bytes[InterlaceOffset] == 0) return rows(width, height);
    struct Pass {
        std::uint64_t x, y, stepX, stepY;
    };
    constexpr Pass Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t inflated = 0;
    for (const Pass& pass : Passes) {
        const auto count = [](std::uint64_t size, std::uint64_t first, std::uint64_t step) {
            return size > first ? (size - first + step - 1) / step : 0;
        };
        inflated += rows(count(width, pass.x, pass.stepX), count(height, pass.y, pass.stepY));
    }
    return inflated;
}

/// Why the decoder must not be handed the chunks, if it must not: it sets aside what each declares before it reads
/// it, and it copies an empty chunk of pixel data that comes before any other from nowhere.
std::string_view ChunkFault(std::string_view bytes) {
    bool hasPixelData = false;
    for (std::size_t chunk = PngSignature.size(); chunk + ChunkFrame <= bytes.size();) {
        const std::uint32_t length = ReadBigEndian(bytes.substr(chunk, 4));
        if (length > bytes.size() - chunk - ChunkFrame) return "a chunk runs past the end of the file";
        const std::string_view type = bytes.substr(chunk + 4, 4);
        if (type == "IEND") return {};
        if (type == "IDAT") {
            if (length == 0 && !hasPixelData) return "its first chunk of pixel data is empty";
            hasPixelData = true;
        }
        chunk += ChunkFrame + length;
    }
    return {};
}

ContentError Damaged(std::string_view name, std::string_view why) {
    return ContentError(fmt::format("The picture '{}' is damaged: {}.", name, why));
}

ContentError InflatesTooFar(std::string_view name, std::uint32_t width, std::uint32_t height) {
    return Damaged(name, fmt::format("its pixel data inflates to more than its {} x {} pixels", width, height));
}

/// A PNG that the lean way decodes: 8 bits a sample of RGB or RGBA, not interlaced, whose chunks after the header up
/// to its end are its pixel data and others that a decoder skips. The library refuses or takes any other as it must.
struct PlainPng {
    int channels = 0;
    /// Each chunk's share of the pixel data, in order.
    std::vector<std::string_view> pixelData;
    std::size_t pixelDataBytes = 0;
};

std::optional<PlainPng> AsPlainPng(std::string_view bytes) {
    constexpr std::uint8_t Rgb = 2, Rgba = 6;
    constexpr std::size_t HeaderBytes = 13, FirstChunkAfterHeader = HeaderEnd + 4;
    const auto colourType = static_cast<std::uint8_t>(bytes[ColourTypeOffset]);
    const bool plainHeader = ReadBigEndian(bytes.substr(PngSignature.size(), 4)) == HeaderBytes &&
                             bytes[DepthOffset] == 8 && (colourType == Rgb || colourType == Rgba) &&
                             bytes.substr(ColourTypeOffset + 1, 3) == std::string_view("\0\0\0", 3);
    if (!plainHeader) return std::nullopt;
    PlainPng png{.channels = ChannelsOfColourType[colourType]};
    for (std::size_t chunk = FirstChunkAfterHeader; chunk + ChunkFrame <= bytes.size();) {
        const std::uint32_t length = ReadBigEndian(bytes.substr(chunk, 4));
        if (length > bytes.size() - chunk - ChunkFrame) return std::nullopt;
        const std::string_view type = bytes.substr(chunk + 4, 4);
        if (type == "IEND") return png.pixelData.empty() ? std::nullopt : std::optional(std::move(png));
        if (type == "IDAT") {
            png.pixelData.push_back(bytes.substr(chunk + 8, length));
            png.pixelDataBytes += length;
        } else if (const bool skipped = type[0] & 0x20; !skipped || type == "tRNS") {
            // The library refuses a chunk that it does not know and may not skip, and transparency beside alpha.
            return std::nullopt;
        }
        chunk += ChunkFrame + length;
    }
    return std::nullopt;
}

/// Writes the chunks' shares of the pixel data one after the other, from `out`.
void Gather(const PlainPng& png, std::uint8_t* out) {
    for (const std::string_view piece : png.pixelData) out = std::ranges::copy(piece, out).out;
}

/// Inflates the pixel data into exactly `inflated`: the library's own inflater, which refuses as it refuses for the
/// library's decoding.
void Inflate(std::string_view name, const PlainPng& png, std::span<std::uint8_t> inflated, std::uint32_t width,
             std::uint32_t height) {
    // Most pictures' data comes in many chunks, which the inflater needs in one piece: in pages of their own, so
    // that they are back with the system as soon as they are inflated.
    std::string_view compressed = png.pixelData.front();
    ZeroedBytes gathered;
    if (png.pixelData.size() > 1) {
        gathered = ZeroedBytes(png.pixelDataBytes);
        Gather(png, gathered.data());
        compressed = {reinterpret_cast<const char*>(gathered.data()), gathered.size()};
    }
    stbi__g_failure_reason = nullptr;
    const int length = InflateInOneBuffer(
        inflated, std::span(reinterpret_cast<const std::uint8_t*>(compressed.data()), compressed.size()));
    if (length < 0) {
        const char* reason = stbi_failure_reason();
        if (reason && std::string_view(reason) == "output buffer limit") throw InflatesTooFar(name, width, height);
        throw Damaged(name, reason && *reason ? reason : "its pixels cannot be decoded");
    }
    // In the library's words.
    if (static_cast<std::size_t>(length) < inflated.size()) throw Damaged(name, "not enough pixels");
}

/// Undoes a row's filter in place, against the row above (zeros above the first), as the library does. `row` and
/// `above` are its samples, after its filter byte.
void UndoFilter(std::string_view name, std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                std::size_t samples, int channels) {
    enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth };
    const auto left = static_cast<std::size_t>(channels);
    const auto undo = [&](auto predict) {
        for (std::size_t k = 0; k < left; ++k) row[k] = static_cast<std::uint8_t>(row[k] + predict(0, above[k], 0));
        for (std::size_t k = left; k < samples; ++k) {
            row[k] = static_cast<std::uint8_t>(row[k] + predict(row[k - left], above[k], above[k - left]));
        }
    };
    switch (filter) {
        case None: break;
        case Sub: undo([](int a, int, int) { return a; }); break;
        case Up: undo([](int, int b, int) { return b; }); break;
        case Average: undo([](int a, int b, int) { return (a + b) >> 1; }); break;
        case Paeth: undo([](int a, int b, int c) { return stbi__paeth(a, b, c); }); break;
        default: throw Damaged(name, "invalid filter");
    }
}

/// Undoes each row's filter in place: each row is a filter byte and its samples.
void UndoFilters(std::string_view name, std::span<std::uint8_t> rows, std::size_t rowBytes, int channels) {
    const std::vector<std::uint8_t> zeros(rowBytes);
    const std::uint8_t* above = zeros.data() + 1;
    for (std::size_t start = 0; start < rows.size(); start += rowBytes) {
        std::uint8_t* row = rows.data() + start + 1;
        UndoFilter(name, rows[start], row, above, rowBytes - 1, channels);
        above = row;
    }
}

/// Inflates a plain PNG's data at the end of bytes that then hold its pixels, and undoes its filters there. Then it
/// moves each pixel down to its place in four channels, from the first: none lies after the one that it takes.
DecodedPng DecodeInOneBuffer(std::string_view name, const PlainPng& png, std::uint32_t width, std::uint32_t height) {
    const auto channels = static_cast<std::size_t>(png.channels);
    const std::size_t rowBytes = 1 + width * channels, inflatedBytes = height * rowBytes;
    const std::size_t pixelBytes = std::size_t{width} * height * 4;
    DecodedPng decoded{.width = static_cast<int>(width),
                       .height = static_cast<int>(height),
                       .rgba = ZeroedBytes(std::max(pixelBytes, inflatedBytes), ZeroedBytes::Source::Allocator),
                       .decodedBy = PngDecoding::Lean};
    const std::span<std::uint8_t> rows = std::span<std::uint8_t>(decoded.rgba).last(inflatedBytes);
    Inflate(name, png, rows, width, height);
    UndoFilters(name, rows, rowBytes, png.channels);

    std::uint8_t* pixel = decoded.rgba.data();
    for (std::size_t start = 0; start < inflatedBytes; start += rowBytes) {
        const std::uint8_t* samples = rows.data() + start + 1;
        if (channels == 4) {
            std::memmove(pixel, samples, rowBytes - 1);
            pixel += rowBytes - 1;
            continue;
        }
        for (std::uint32_t x = 0; x < width; ++x, samples += 3, pixel += 4) {
            const std::uint8_t red = samples[0], green = samples[1], blue = samples[2];
            pixel[0] = red;
            pixel[1] = green;
            pixel[2] = blue;
            pixel[3] = 255;
        }
    }
    decoded.rgba.ShrinkTo(pixelBytes);
    return decoded;
}

DecodedPng DecodeByTheLibrary(std::string_view name, std::string_view bytes, std::uint32_t width,
                              std::uint32_t height) {
    Inflation limit{.inflatedBytes = static_cast<std::size_t>(InflatedBytes(width, height, bytes))};
    inflation = &limit;
    // Some of its refusals give no reason, and would otherwise show the last one given on this thread.
    stbi__g_failure_reason = nullptr;
    int decodedWidth = 0, decodedHeight = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba{
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &decodedWidth, &decodedHeight, nullptr, STBI_rgb_alpha),
        stbi_image_free};
    inflation = nullptr;
    if (!rgba) {
        if (limit.overflowed) throw InflatesTooFar(name, width, height);
        const char* reason = stbi_failure_reason();
        throw Damaged(name, reason && *reason ? reason : "its pixels cannot be decoded");
    }
    if (std::cmp_not_equal(decodedWidth, width) || std::cmp_not_equal(decodedHeight, height)) {
        throw Damaged(name, "its header and its pixels disagree on its size");
    }
    DecodedPng decoded{.width = decodedWidth,
                       .height = decodedHeight,
                       .rgba = ZeroedBytes(std::size_t{width} * height * 4, ZeroedBytes::Source::Allocator)};
    std::memcpy(decoded.rgba.data(), rgba.get(), decoded.rgba.size());
    return decoded;
}

struct PictureSize {
    std::uint32_t width, height;
};

/// The picture's size, from a header that `DecodePngPixels` takes, ahead of its chunks, which it has checked.
PictureSize CheckedHeader(std::string_view name, std::string_view bytes) {
    if (!bytes.starts_with(PngSignature)) throw Damaged(name, "it is not a PNG");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw Damaged(name, "it is too large");

    // Its first chunk must be the header, which gives the size.
    if (bytes.size() < HeaderEnd || bytes.substr(ChunkTypeOffset, 4) != "IHDR") throw Damaged(name, "it has no header");
    const std::uint32_t width = ReadBigEndian(bytes.substr(WidthOffset, 4));
    const std::uint32_t height = ReadBigEndian(bytes.substr(HeightOffset, 4));
    if (width == 0 || height == 0) {
        throw Damaged(name, fmt::format("it is {} x {} pixels, which holds none", width, height));
    }
    if (width > MaxPictureSide || height > MaxPictureSide || std::int64_t{width} * height > MaxPicturePixels) {
        throw Damaged(name, fmt::format("it is {} x {} pixels, more than a picture may have", width, height));
    }
    if (const std::string_view fault = ChunkFault(bytes); !fault.empty()) throw Damaged(name, fault);
    return {width, height};
}

} // namespace

int InflateInOneBuffer(std::span<std::uint8_t> out, std::span<const std::uint8_t> stream) {
    return stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                   reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size()));
}

std::optional<CompressedPng> CompressedPlainPng(std::string_view name, std::string_view bytes) {
    const auto [width, height] = CheckedHeader(name, bytes);
    const std::optional<PlainPng> plain = AsPlainPng(bytes);
    if (!plain) return std::nullopt;
    CompressedPng png{.width = static_cast<int>(width),
                      .height = static_cast<int>(height),
                      .channels = plain->channels,
                      .data = ZeroedBytes(plain->pixelDataBytes, ZeroedBytes::Source::Allocator)};
    Gather(*plain, png.data.data());
    return png;
}

PngRows::PngRows(std::string_view pictureName, const CompressedPng& compressed)
    : name(pictureName),
      png(compressed),
      inflater(compressed.data),
      rows(2 * (1 + static_cast<std::size_t>(compressed.width) * compressed.channels)) {}

std::span<const std::uint8_t> PngRows::Next() {
    const std::size_t rowBytes = rows.size() / 2;
    const std::span<std::uint8_t> row = std::span(rows).subspan(rowsRead % 2 * rowBytes, rowBytes);
    // Above the first row, the other row's zeros.
    const std::uint8_t* above = rows.data() + (rowsRead + 1) % 2 * rowBytes + 1;
    try {
        if (inflater.Fill(row) < rowBytes) throw Damaged(name, "not enough pixels");
    } catch (const InflateError& error) {
        throw Damaged(name, error.what());
    }
    UndoFilter(name, row[0], row.data() + 1, above, rowBytes - 1, png.channels);
    ++rowsRead;
    return row.subspan(1);
}

void PngRows::CheckEnd() {
    try {
        if (!inflater.EndsHere())
            throw InflatesTooFar(name, static_cast<std::uint32_t>(png.width), static_cast<std::uint32_t>(png.height));
    } catch (const InflateError& error) {
        throw Damaged(name, error.what());
    }
}

DecodedPng DecodePngPixels(std::string_view name, std::string_view bytes, PngDecoding way) {
    const auto [width, height] = CheckedHeader(name, bytes);
    if (way == PngDecoding::Lean) {
        if (const std::optional<PlainPng> plain = AsPlainPng(bytes))
            return DecodeInOneBuffer(name, *plain, width, height);
    }
    return DecodeByTheLibrary(name, bytes, width, height);
}

} // namespace Wexmoral
