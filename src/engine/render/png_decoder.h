#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Wexmoral {

/// The pixels of a PNG: 8-bit RGBA, rows from the top.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
};

/// The most pixels that a picture may have: many times the largest the game ships (1536 x 864), and at 4 bytes each
/// still little enough for a phone.
constexpr std::int64_t MaxPicturePixels = std::int64_t{4096} * 4096;
/// The longest side, in pixels.
constexpr int MaxPictureSide = 16384;

/// Decodes a PNG, and nothing else: the content's pictures are all PNGs, and the decoders of other formats only
/// widen what a damaged or hostile file can reach. Its size is checked from its header before any pixel is decoded.
/// Throws ContentError, naming the picture, for anything else.
DecodedPng DecodePngPixels(std::string_view name, std::string_view bytes);

} // namespace Wexmoral
