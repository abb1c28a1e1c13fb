#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/stopwatch.h"
#include "engine/render/gl/device_traits.h"
#include "engine/render/texture.h"

namespace Wexmoral::Gl {

/// Straight alpha to the card's premultiplied form, each colour channel times alpha over 255, rounded.
void Premultiply(std::span<const Pixel> row, Pixel* out);
/// The next smaller level of a premultiplied picture, as the card would build it: half the width and height, rounded
/// down but at least 1, each pixel the rounded mean of the 2 x 2 block below it. An odd last row or column is left out,
/// or repeated where it is the only one.
std::vector<Pixel> Halved(std::span<const Pixel> pixels, int width, int height);
/// The same for a picture of coverage alone, which is premultiplied white in every channel.
std::vector<std::uint8_t> Halved(std::span<const std::uint8_t> coverage, int width, int height);
/// And for a grey picture's premultiplied luminance and coverage.
std::vector<Texture::Grey> Halved(std::span<const Texture::Grey> greys, int width, int height);

/// The first smaller level of a premultiplied picture, as `Halved` builds it, from the picture's rows as they are
/// sent, in bands of any height, from the bottom or from the top: the whole picture need never stand in memory for it.
class HalvedByRows {
public:
    enum class Order : std::uint8_t { FromTheBottom, FromTheTop };
    HalvedByRows(TexelFormat format, int width, int height, Order order = Order::FromTheBottom);
    /// The next band, as many whole rows as the bytes hold, its bottom row first whichever way the bands come.
    void Take(std::span<const std::uint8_t> rows);
    /// Whole once every row has been taken.
    std::span<const std::uint8_t> Level() const { return half; }
    int RowsTaken() const { return rowsTaken; }
    int HalfWidth() const { return std::max(1, width / 2); }
    int HalfHeight() const { return std::max(1, height / 2); }

private:
    TexelFormat format;
    int width, height;
    Order order;
    int rowsTaken = 0;
    std::vector<std::uint8_t> half;
    /// The last row taken of a band, when the row that it is halved with comes in the next.
    std::vector<std::uint8_t> waiting;
};

/// The graphics card's copies of the textures that have been drawn.
class TextureCache {
public:
    /// Reads the device's ways as it sends each picture.
    explicit TextureCache(const DeviceTraits& deviceTraits) : traits(deviceTraits) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// Binds the texture, or white for none, to the active unit, uploading whatever of it has changed. Gives the one
    /// bound.
    const Texture& Bind(const Texture* texture);
    /// What `Bind` binds for none.
    const Texture& White() const { return *white; }
    /// Sends it before it is first drawn, a few rows each frame in `SendAhead`, for as long as it exists; or `whole`,
    /// all of it in one frame of its own, as the frame that first drew it would, smaller levels and all.
    void QueueAhead(const TexturePtr& texture, bool whole = false);
    /// Sends at most about that many pixels of the queued textures: the frame that first draws one then has none
    /// left. Making a copy counts as sending all its pixels. What was queued in this frame waits for the next: a
    /// picture arrives in a frame that may have waited for its decoding already.
    void SendAhead(std::size_t budget);
    /// Frees the copies of textures that no longer exist. Due before each frame: their addresses may be reused.
    void DropExpired();
    /// Frees the card's copy of a texture that it can be sent again (`Texture::CanBeSentAgain`), and drops its sends
    /// still queued: the next `Bind` or `QueueAhead` sends it anew, as the first did. Throws std::logic_error for one
    /// that cannot.
    void LetGoOfCopy(const Texture& texture);

    /// Spent making and filling copies, and giving back what they stand in for, since the last `DropExpired`.
    double UploadSeconds() const { return uploadSeconds; }
    /// The bytes of texels premultiplied into copies of their own to be sent, since the cache was made.
    std::size_t CopiedBytes() const { return copiedBytes; }
    /// The pictures whose smaller levels the card has built since the cache was made: the software rasteriser does so
    /// with a blit whose shaders it compiles the first time, 151 to 165 ms in a frame of the launch's splash.
    int LevelsBuiltByTheCard() const { return levelsBuiltByTheCard; }
    /// The textures that the card holds copies of, as of the last `DropExpired`.
    std::size_t CopiesHeld() const { return copies.size(); }
    /// Whether the card holds a copy of it, all of it or a part sent so far.
    bool Holds(const Texture& texture) const { return copies.contains(&texture); }
    /// Lets the card finish what it was drawing before each upload, so that the upload's time is its own.
    bool finishBeforeUploads = false;

private:
    /// Of the bound copy, once the card has every row of it.
    void BuildLevelsOnTheCard();

    struct Copy {
        std::weak_ptr<const Texture> source;
        unsigned name = 0;
        /// The rows from the bottom that the card has; a copy that is sent ahead has fewer than all for a while.
        int rowsSent = 0;
        /// The channels it was made to keep: a picture that takes more is made again.
        TexelFormat format = TexelFormat::Colour;
        /// Its first smaller level as its rows come, for a picture whose rows go as they are sent, whose levels are
        /// built here.
        std::unique_ptr<HalvedByRows> half;
        /// The rows still to be sent of a picture that keeps its compressed data, which is sent from the top down.
        std::unique_ptr<CompressedTexels> rowsToSend;
    };

    /// Makes the card's copy, if there is none yet or it keeps other channels than the texture now does, and binds
    /// it.
    Copy& BindCopy(const Texture& texture);
    /// Adds the time since `watch` started to `uploadSeconds`. The smaller levels are built once all rows are in.
    void Upload(const Texture& texture, Copy& copy, int firstRow, int lastRow, const Stopwatch& watch);
    /// Sends the next rows of a picture that keeps its compressed data, from the top down, inflating a band at a
    /// time, as `Upload` does the rest.
    void UploadCompressed(const Texture& texture, Copy& copy, int rows, const Stopwatch& watch);

    const DeviceTraits& traits;
    TexturePtr white = std::make_shared<Texture>("White", 1, 1, Pixel{255, 255, 255, 255});
    std::unordered_map<const Texture*, Copy> copies;
    struct Queued {
        std::weak_ptr<const Texture> texture;
        bool whole = false;
        bool queuedThisFrame = true;
    };
    std::deque<Queued> ahead;
    double uploadSeconds = 0;
    std::size_t copiedBytes = 0;
    int levelsBuiltByTheCard = 0;
    /// Whether a texture gave back its pixels in the last frame.
    bool gavePixelsBack = false;
};

} // namespace Wexmoral::Gl
