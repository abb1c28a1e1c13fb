#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/zeroed_bytes.h"
#include "engine/render/inflater.h"

namespace Wexmoral {

/// How a PNG's pixels are decoded. Either way takes and refuses the same files, for the same reasons, with the same
/// pixels.
enum class PngDecoding : std::uint8_t {
    /// The data is inflated into the bytes that then hold the pixels, which nothing else of their size stands beside:
    /// for 8-bit RGB and RGBA that is not interlaced, as the content's pictures are. The library decodes the rest.
    Lean,
    /// The library holds the inflated data and the pixels at once, and the pixels are then copied: what the lean way
    /// is checked against.
    Library,
};

/// The pixels of a PNG: 8-bit RGBA, rows from the top.
struct DecodedPng {
    int width = 0;
    int height = 0;
    /// Four bytes a pixel, exactly.
    ZeroedBytes rgba;
    PngDecoding decodedBy = PngDecoding::Library;
};

/// The most pixels that a picture may have: many times the largest the game ships (1536 x 864), and at 4 bytes each
/// still little enough for a phone.
constexpr std::int64_t MaxPicturePixels = std::int64_t{4096} * 4096;
/// The longest side, in pixels.
constexpr int MaxPictureSide = 16384;

/// Decodes a PNG, and nothing else: the content's pictures are all PNGs, and the decoders of other formats only
/// widen what a damaged or hostile file can reach. Its size is checked from its header before any pixel is decoded.
/// Throws ContentError, naming the picture, for anything else.
DecodedPng DecodePngPixels(std::string_view name, std::string_view bytes, PngDecoding way = PngDecoding::Lean);

/// A PNG that the lean way decodes, with its pixel data still compressed, in one piece: what a picture that is only
/// drawn keeps in place of its pixels, a few times smaller.
struct CompressedPng {
    int width = 0;
    int height = 0;
    /// Of 8 bits each: 3 for RGB, 4 for RGBA.
    int channels = 0;
    /// The zlib stream of its rows.
    ZeroedBytes data;
};

/// A PNG's compressed pixel data, where the lean way decodes it, else nothing. Throws ContentError, naming the
/// picture, for what `DecodePngPixels` refuses before it inflates anything.
std::optional<CompressedPng> CompressedPlainPng(std::string_view name, std::string_view bytes);

/// Reads a compressed PNG's rows in order from the top, inflating each as it is asked for and undoing its filter with
/// the row before, which it keeps: two rows stand in memory, never the picture. It takes and refuses what
/// `DecodePngPixels` takes and refuses, with the same pixels.
class PngRows {
public:
    /// Both must outlive it.
    PngRows(std::string_view name, const CompressedPng& png);
    /// The next row's samples, `channels` bytes a pixel, until the next call. Throws ContentError, naming the picture,
    /// for damaged data.
    std::span<const std::uint8_t> Next();
    /// Once every row has been read: throws ContentError where the data holds more.
    void CheckEnd();
    int RowsRead() const { return rowsRead; }

private:
    std::string name;
    const CompressedPng& png;
    Inflater inflater;
    /// The row before and this one, each a filter byte and its samples.
    std::vector<std::uint8_t> rows;
    int rowsRead = 0;
};

/// Inflates a zlib stream into those bytes, as the decoding of a picture in one buffer inflates its pixel data: how
/// many bytes it wrote, or -1 where it refuses the stream, or the stream holds more. The bytes not written are left as
/// they were.
int InflateInOneBuffer(std::span<std::uint8_t> out, std::span<const std::uint8_t> stream);

} // namespace Wexmoral
