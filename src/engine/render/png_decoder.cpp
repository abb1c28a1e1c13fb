#include "engine/render/png_decoder.h"

#include <limits>

#include <fmt/core.h>

#include "engine/base/byte_order.h"
#include "engine/content/content.h"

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
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Wexmoral {
namespace {

constexpr std::string_view PngSignature{"\x89PNG\r\n\x1a\n", 8};
// Where the header chunk's fields lie: after the signature, its length and its type.
constexpr std::size_t ChunkTypeOffset = 12;
constexpr std::size_t WidthOffset = 16;
constexpr std::size_t HeightOffset = 20;
constexpr std::size_t HeaderEnd = 24;

/// Every chunk up to the last lies within the bytes: its length, type, data and check.
bool ChunksFit(std::string_view bytes) {
    constexpr std::size_t ChunkFrame = 12;
    for (std::size_t chunk = PngSignature.size(); chunk + ChunkFrame <= bytes.size();) {
        const std::uint32_t length = ReadBigEndian(bytes.substr(chunk, 4));
        if (length > bytes.size() - chunk - ChunkFrame) return false;
        if (bytes.substr(chunk + 4, 4) == "IEND") return true;
        chunk += ChunkFrame + length;
    }
    return true;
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
    if (side[0] == 0 || side[1] == 0 || side[0] > MaxPictureSide || side[1] > MaxPictureSide ||
        std::int64_t{side[0]} * side[1] > MaxPicturePixels) {
        throw fail(fmt::format("it is {} x {} pixels, more than a picture may have", side[0], side[1]));
    }

    // The decoder sets aside what each chunk declares before it reads it.
    if (!ChunksFit(bytes)) throw fail("a chunk runs past the end of the file");

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    DecodedPng png{static_cast<int>(side[0]), static_cast<int>(side[1])};

    int width = 0, height = 0;
    png.rgba = {stbi_load_from_memory(data, length, &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free};
    if (!png.rgba) throw fail(stbi_failure_reason());
    if (width != png.width || height != png.height) throw fail("its header and its pixels disagree on its size");
    return png;
}

} // namespace Wexmoral
