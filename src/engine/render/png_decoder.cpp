#include "engine/render/png_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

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
    constexpr std::size_t ChunkFrame = 12;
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

} // namespace

DecodedPng DecodePngPixels(std::string_view name, std::string_view bytes) {
    const auto fail = [&](std::string_view why) {
        return ContentError(fmt::format("The picture '{}' is damaged: {}.", name, why));
    };
    if (!bytes.starts_with(PngSignature)) throw fail("it is not a PNG");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw fail("it is too large");

    // Its first chunk must be the header, which gives the size.
    if (bytes.size() < HeaderEnd || bytes.substr(ChunkTypeOffset, 4) != "IHDR") throw fail("it has no header");
    const std::uint32_t side[] = {ReadBigEndian(bytes.substr(WidthOffset, 4)),
                                  ReadBigEndian(bytes.substr(HeightOffset, 4))};
    if (side[0] == 0 || side[1] == 0)
        throw fail(fmt::format("it is {} x {} pixels, which holds none", side[0], side[1]));
    if (side[0] > MaxPictureSide || side[1] > MaxPictureSide || std::int64_t{side[0]} * side[1] > MaxPicturePixels) {
        throw fail(fmt::format("it is {} x {} pixels, more than a picture may have", side[0], side[1]));
    }
    if (const std::string_view fault = ChunkFault(bytes); !fault.empty()) throw fail(fault);

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    DecodedPng png{static_cast<int>(side[0]), static_cast<int>(side[1])};

    Inflation limit{.inflatedBytes = static_cast<std::size_t>(InflatedBytes(side[0], side[1], bytes))};
    inflation = &limit;
    // Some of its refusals give no reason, and would otherwise show the last one given on this thread.
    stbi__g_failure_reason = nullptr;
    int width = 0, height = 0;
    png.rgba = {stbi_load_from_memory(data, length, &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free};
    inflation = nullptr;
    if (!png.rgba) {
        if (limit.overflowed) {
            throw fail(fmt::format("its pixel data inflates to more than its {} x {} pixels", side[0], side[1]));
        }
        const char* reason = stbi_failure_reason();
        throw fail(reason && *reason ? reason : "its pixels cannot be decoded");
    }
    if (width != png.width || height != png.height) throw fail("its header and its pixels disagree on its size");
    return png;
}

} // namespace Wexmoral
