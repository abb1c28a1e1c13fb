#include "engine/render/gl/texture_cache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>

#include <epoxy/gl.h>

#include "engine/base/stopwatch.h"
#include "engine/platform/device_info.h"
#include "engine/render/gl/render_target.h"

namespace Wexmoral::Gl {
namespace {

/// Each channel times alpha over 255, rounded: red and blue side by side in one word, with no division, as a
/// backdrop's million pixels would otherwise hold up the frame that first draws it.
std::uint32_t Premultiplied(std::uint32_t pixel) {
    constexpr std::uint32_t Lanes = 0x00FF00FF, Halves = 0x00800080;
    const auto scale = [alpha = pixel >> 24](std::uint32_t lanes) {
        const std::uint32_t product = lanes * alpha + Halves;
        return ((product + ((product >> 8) & Lanes)) >> 8) & Lanes;
    };
    return scale(pixel & Lanes) | scale((pixel >> 8) & 0xFF) << 8 | (pixel & 0xFF000000);
}

/// Each channel of the four the rounded mean, two channels side by side in one word as in `Premultiplied`.
std::uint32_t Mean(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t Lanes = 0x00FF00FF, Halves = 0x00020002;
    const auto mean = [&](int shift) {
        const std::uint32_t sum =
            (a >> shift & Lanes) + (b >> shift & Lanes) + (c >> shift & Lanes) + (d >> shift & Lanes);
        return (sum + Halves) >> 2 & Lanes;
    };
    return mean(0) | mean(8) << 8;
}

std::uint8_t Mean(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return static_cast<std::uint8_t>((a + b + c + d + 2) >> 2);
}

std::uint16_t Mean(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    const auto byte = [](std::uint16_t word, int shift) { return static_cast<std::uint8_t>(word >> shift); };
    const auto mean = [&](int shift) { return Mean(byte(a, shift), byte(b, shift), byte(c, shift), byte(d, shift)); };
    return static_cast<std::uint16_t>(mean(0) | mean(8) << 8);
}

/// A row of the half, each element the rounded mean of the 2 x 2 block that the two rows of the picture hold below
/// it, as `Halved` says.
template <class Element, class Word>
void HalveRow(const std::uint8_t* belowBytes, const std::uint8_t* aboveBytes, int width, std::uint8_t* outBytes) {
    static_assert(alignof(Element) == 1 && sizeof(Element) == sizeof(Word));
    const auto* below = reinterpret_cast<const Element*>(belowBytes);
    const auto* above = reinterpret_cast<const Element*>(aboveBytes);
    auto* out = reinterpret_cast<Element*>(outBytes);
    const auto word = [](const Element& element) { return std::bit_cast<Word>(element); };
    for (int x = 0, halfWidth = std::max(1, width / 2); x < halfWidth; ++x) {
        const int left = std::min(2 * x, width - 1), right = std::min(2 * x + 1, width - 1);
        out[x] =
            std::bit_cast<Element>(Mean(word(below[left]), word(below[right]), word(above[left]), word(above[right])));
    }
}

template <class Element, class Word>
std::vector<Element> HalvedBlocks(std::span<const Element> picture, int width, int height) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    std::vector<Element> half(static_cast<std::size_t>(halfWidth) * halfHeight);
    const auto row = [&](int y) { return reinterpret_cast<const std::uint8_t*>(&picture[y * width]); };
    for (int y = 0; y < halfHeight; ++y) {
        HalveRow<Element, Word>(row(std::min(2 * y, height - 1)), row(std::min(2 * y + 1, height - 1)), width,
                                reinterpret_cast<std::uint8_t*>(&half[y * halfWidth]));
    }
    return half;
}

/// The grey texel times its coverage over 255, rounded as `Premultiplied` rounds.
Texture::Grey Premultiplied(Texture::Grey grey) {
    const std::uint32_t product = grey.luminance * grey.coverage + 0x80u;
    return Texture::Grey{static_cast<std::uint8_t>((product + (product >> 8)) >> 8), grey.coverage};
}

template <class Texel>
std::span<const Texel> As(std::span<const std::uint8_t> texels) {
    static_assert(alignof(Texel) == 1);
    return {reinterpret_cast<const Texel*>(texels.data()), texels.size() / sizeof(Texel)};
}

/// Writes the kept texels premultiplied to `out`, which may be where they lie.
void PremultiplyGreys(std::span<const std::uint8_t> kept, std::uint8_t* out) {
    std::ranges::transform(As<Texture::Grey>(kept), reinterpret_cast<Texture::Grey*>(out),
                           [](Texture::Grey grey) { return Premultiplied(grey); });
}

void PremultiplyColours(std::span<const std::uint8_t> kept, std::uint8_t* out) {
    Premultiply(As<Pixel>(kept), reinterpret_cast<Pixel*>(out));
}

/// How a format's kept texels become premultiplied: none for those that already are.
using Premultiplier = void (*)(std::span<const std::uint8_t> kept, std::uint8_t* out);

/// Texels as the card is sent them, premultiplied: the kept ones themselves where they already are, or where they
/// lie when they may be overwritten, else a copy of them.
class SentTexels {
public:
    /// `writable` is where the kept texels lie when they may be overwritten, else empty.
    SentTexels(Premultiplier premultiply, std::span<const std::uint8_t> kept, std::span<std::uint8_t> writable)
        : texels(kept) {
        if (!premultiply) return;
        std::uint8_t* out = writable.data();
        if (writable.empty()) {
            copy = std::make_unique_for_overwrite<std::uint8_t[]>(kept.size());
            out = copy.get();
        }
        premultiply(kept, out);
        texels = {out, kept.size()};
    }

    std::span<const std::uint8_t> Texels() const { return texels; }
    /// What was allocated to premultiply them apart from where they lie.
    std::size_t CopiedBytes() const { return copy ? texels.size() : 0; }

private:
    std::span<const std::uint8_t> texels;
    std::unique_ptr<std::uint8_t[]> copy;
};

/// Sends the smaller levels of a premultiplied picture, down to a single pixel, from the first of them, its half.
template <class Texel>
void SendSmallerLevels(GLint storage, GLenum channels, std::span<const std::uint8_t> half, int width, int height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 1, storage, width, height, 0, channels, GL_UNSIGNED_BYTE, half.data());
    std::vector<Texel> level;
    for (int index = 2; width > 1 || height > 1; ++index) {
        level = Halved(level.empty() ? As<Texel>(half) : std::span<const Texel>(level), width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, index, storage, width, height, 0, channels, GL_UNSIGNED_BYTE, level.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

/// How the card keeps, and is sent, the texels of each format.
struct CardFormat {
    TexelFormat format;
    GLint storage;
    GLenum channels;
    /// What the shader reads as red, green, blue and alpha.
    std::array<GLint, 4> swizzle;
    Premultiplier premultiply;
    void (*halveRow)(const std::uint8_t* below, const std::uint8_t* above, int width, std::uint8_t* out);
    void (*sendSmallerLevels)(GLint, GLenum, std::span<const std::uint8_t> half, int width, int height);
};

constexpr std::array<CardFormat, 3> CardFormats = {{
    // Premultiplied white is its coverage in every channel.
    {TexelFormat::Coverage,
     GL_R8,
     GL_RED,
     {GL_RED, GL_RED, GL_RED, GL_RED},
     nullptr,
     &HalveRow<std::uint8_t, std::uint8_t>,
     &SendSmallerLevels<std::uint8_t>},
    // Premultiplied grey is its luminance in every colour channel.
    {TexelFormat::Grey,
     GL_RG8,
     GL_RG,
     {GL_RED, GL_RED, GL_RED, GL_GREEN},
     &PremultiplyGreys,
     &HalveRow<Texture::Grey, std::uint16_t>,
     &SendSmallerLevels<Texture::Grey>},
    {TexelFormat::Colour,
     GL_RGBA8,
     GL_RGBA,
     {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA},
     &PremultiplyColours,
     &HalveRow<Pixel, std::uint32_t>,
     &SendSmallerLevels<Pixel>},
}};

constexpr bool ListsTheFormatsInTheirOrder() {
    for (std::size_t index = 0; index < CardFormats.size(); ++index)
        if (static_cast<std::size_t>(CardFormats[index].format) != index) return false;
    return true;
}
static_assert(ListsTheFormatsInTheirOrder(), "the table lists the formats in their order");

const CardFormat& CardFormatOf(TexelFormat format) {
    return CardFormats[static_cast<std::size_t>(format)];
}

/// Whether the smaller levels of a picture that the card now has in full are built here, from its premultiplied
/// picture, rather than by the card (`DeviceTraits::buildLevelsHere`). Sent whole, the picture is at hand: its levels
/// cost a third of premultiplying it. Sent in shares, one inflated from its compressed data or giving back its rows has
/// them built from its bands as they pass, and one that keeps its pixels is premultiplied again at its last share.
/// Left to the card, they cost the software rasteriser a blit whose shaders it compiles when first used: 151 to 165 ms
/// in a frame of the launch's splash, for the first flag sent in shares. The table of formats says nothing of which
/// device this suits.
bool BuildsLevelsHere(const DeviceTraits& traits) {
    return traits.buildLevelsHere;
}

/// The rows of a band that the card is sent at once: a picture that gives back its rows as they are sent gives back
/// each band's pages once the card has it, rather than all of them once it has the last.
int RowsPerBand(int width) {
    constexpr int TexelsPerBand = 1 << 16;
    return std::max(1, TexelsPerBand / width);
}

} // namespace

HalvedByRows::HalvedByRows(TexelFormat texelFormat, int pictureWidth, int pictureHeight, Order rowOrder)
    : format(texelFormat),
      width(pictureWidth),
      height(pictureHeight),
      order(rowOrder),
      half(static_cast<std::size_t>(HalfWidth()) * HalfHeight() * BytesPerTexel(format)) {}

void HalvedByRows::Take(std::span<const std::uint8_t> rows) {
    const auto halve = CardFormatOf(format).halveRow;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerTexel(format);
    const std::size_t halfRowBytes = static_cast<std::size_t>(HalfWidth()) * BytesPerTexel(format);
    const std::size_t count = rows.size() / rowBytes;
    const bool fromTheTop = order == Order::FromTheTop;
    // Each row of the band in the order taken, which from the top is from the band's top row down.
    const auto rowAt = [&](std::size_t taken) {
        return rows.data() + (fromTheTop ? count - 1 - taken : taken) * rowBytes;
    };
    for (std::size_t taken = 0; taken < count; ++taken, ++rowsTaken) {
        const std::uint8_t* row = rowAt(taken);
        if (height == 1) {
            // A single row is its own neighbour.
            halve(row, row, width, half.data());
            continue;
        }
        // The picture's row, from the bottom, and the one that it is halved with: an odd last row is left out.
        const int y = fromTheTop ? height - 1 - rowsTaken : rowsTaken, other = y ^ 1;
        if (other >= height) continue;
        if (fromTheTop ? other < y : other > y) {
            if (taken + 1 == count) waiting.assign(row, row + rowBytes);
            continue;
        }
        const std::uint8_t* otherRow = taken > 0 ? rowAt(taken - 1) : waiting.data();
        const bool below = y < other;
        halve(below ? row : otherRow, below ? otherRow : row, width, half.data() + y / 2 * halfRowBytes);
    }
}

std::vector<Pixel> Halved(std::span<const Pixel> pixels, int width, int height) {
    return HalvedBlocks<Pixel, std::uint32_t>(pixels, width, height);
}

std::vector<std::uint8_t> Halved(std::span<const std::uint8_t> coverage, int width, int height) {
    return HalvedBlocks<std::uint8_t, std::uint8_t>(coverage, width, height);
}

std::vector<Texture::Grey> Halved(std::span<const Texture::Grey> greys, int width, int height) {
    return HalvedBlocks<Texture::Grey, std::uint16_t>(greys, width, height);
}

void Premultiply(std::span<const Pixel> row, Pixel* out) {
    static_assert(sizeof(Pixel) == sizeof(std::uint32_t) && std::endian::native == std::endian::little);
    for (const Pixel& pixel : row) *out++ = std::bit_cast<Pixel>(Premultiplied(std::bit_cast<std::uint32_t>(pixel)));
}

TextureCache::~TextureCache() {
    for (const auto& [texture, copy] : copies) glDeleteTextures(1, &copy.name);
}

TextureCache::Copy& TextureCache::BindCopy(const Texture& texture) {
    Copy& copy = copies[&texture];
    // The card cannot change the channels a texture keeps: one that has taken more is sent again whole, in them.
    if (copy.name != 0 && copy.format != texture.Format()) {
        glDeleteTextures(1, &copy.name);
        copy = {};
    }
    if (copy.name == 0) {
        if (finishBeforeUploads) glFinish();
        const Stopwatch watch;
        copy.source = texture.weak_from_this();
        copy.format = texture.Format();
        glGenTextures(1, &copy.name);
        glBindTexture(GL_TEXTURE_2D, copy.name);
        const CardFormat& format = CardFormatOf(texture.Format());
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle.data());
        // Before the storage, which the software rasteriser sizes by the sampling: made for one level, it was made
        // again with the smaller ones once they came, and both stood at once.
        SetSampling(texture.filter);
        glTexImage2D(GL_TEXTURE_2D, 0, format.storage, texture.Width(), texture.Height(), 0, format.channels,
                     GL_UNSIGNED_BYTE, nullptr);
        uploadSeconds += watch.Seconds();
    }
    glBindTexture(GL_TEXTURE_2D, copy.name);
    return copy;
}

const Texture& TextureCache::Bind(const Texture* texture) {
    if (!texture) texture = white.get();
    auto [firstRow, lastRow] = texture->TakeEditedRows();
    Copy& copy = BindCopy(*texture);
    if (copy.rowsSent < texture->Height()) {
        firstRow = std::min(firstRow, copy.rowsSent);
        lastRow = texture->Height();
    }
    if (firstRow < lastRow) {
        if (finishBeforeUploads) glFinish();
        Upload(*texture, copy, firstRow, lastRow, Stopwatch());
    }
    return *texture;
}

void TextureCache::QueueAhead(const TexturePtr& texture, bool whole) {
    if (texture && !copies.contains(texture.get())) ahead.push_back({texture, whole});
}

void TextureCache::SendAhead(const std::size_t budget) {
    for (std::size_t pixels = budget; !ahead.empty() && pixels > 0 && !ahead.front().queuedThisFrame;) {
        const TexturePtr texture = ahead.front().texture.lock();
        if (texture && !copies.contains(texture.get())) {
            // Making a copy costs about as much as filling it, as the card clears its memory: one that would not
            // fit in what is left waits for a frame of its own.
            const std::size_t size = static_cast<std::size_t>(texture->Width()) * texture->Height();
            if (size > pixels && pixels < budget) break;
            BindCopy(*texture);
            pixels -= std::min(pixels, size);
            continue;
        }
        const auto [firstEdited, lastEdited] = texture ? texture->TakeEditedRows() : std::pair{0, 0};
        Copy* copy = texture ? &BindCopy(*texture) : nullptr;
        if (copy && firstEdited < lastEdited) copy->rowsSent = std::min(copy->rowsSent, firstEdited);
        if (!copy || copy->rowsSent == texture->Height()) {
            ahead.pop_front();
            continue;
        }
        const std::size_t width = texture->Width();
        const int rowsLeft = texture->Height() - copy->rowsSent;
        const bool whole = ahead.front().whole;
        // One sent whole waits for a frame with room for all of it, as the frame that first draws it would send it.
        if (whole && rowsLeft * width > pixels && pixels < budget) break;
        const int rows = whole ? rowsLeft : static_cast<int>(std::clamp<std::size_t>(pixels / width, 1, rowsLeft));
        if (finishBeforeUploads) glFinish();
        Upload(*texture, *copy, copy->rowsSent, copy->rowsSent + rows, Stopwatch());
        pixels -= std::min(pixels, rows * width);
    }
    for (Queued& queued : ahead) queued.queuedThisFrame = false;
}

void TextureCache::Upload(const Texture& texture, Copy& copy, int firstRow, int lastRow, const Stopwatch& watch) {
    if (texture.KeepsCompressed()) return UploadCompressed(texture, copy, lastRow - firstRow, watch);
    const CardFormat& format = CardFormatOf(texture.Format());
    const int width = texture.Width(), height = texture.Height();
    const bool whole = firstRow == 0 && lastRow == height;
    const int rowsSent = firstRow <= copy.rowsSent ? std::max(copy.rowsSent, lastRow) : copy.rowsSent;
    const bool levelsDue = texture.filter == TextureFilter::Mipmapped && rowsSent == height;
    const bool levelsHere =
        texture.filter == TextureFilter::Mipmapped && (width > 1 || height > 1) && BuildsLevelsHere(traits);

    // A picture that gives back its rows once sent is premultiplied where they lie, and gives back each band's pages
    // once the card has it: the next map's backdrop comes in shares beside the live one's, and what is left of it to
    // send is all that stays. Its first smaller level is built from the bands as they pass, as is that of a picture
    // sent whole, which is premultiplied into a copy a band at a time when it keeps its pixels.
    const bool givesBack = firstRow <= copy.rowsSent && !texture.TexelsToGiveBack(firstRow, lastRow).empty();
    if (levelsHere && firstRow == 0 && (whole || givesBack)) {
        copy.half = std::make_unique<HalvedByRows>(texture.Format(), width, height);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int band = firstRow, bandRows = RowsPerBand(width); band < lastRow; band += bandRows) {
        const int bandEnd = std::min(lastRow, band + bandRows);
        // The rows, premultiplied, at the alignment of their texels: a row of one or two bytes a texel need not fill
        // four.
        const SentTexels rows(format.premultiply, texture.Texels(band, bandEnd),
                              givesBack ? texture.TexelsToGiveBack(band, bandEnd) : std::span<std::uint8_t>());
        copiedBytes += rows.CopiedBytes();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band, width, bandEnd - band, format.channels, GL_UNSIGNED_BYTE,
                        rows.Texels().data());
        if (copy.half && copy.half->RowsTaken() == band) copy.half->Take(rows.Texels());
        if (givesBack) gavePixelsBack |= texture.GiveBackRowsSent(std::max(copy.rowsSent, bandEnd));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    // The smaller levels, once the card has every row, from what passed or else from the whole premultiplied picture.
    const bool levelsSent = levelsDue && levelsHere;
    if (levelsSent && (!copy.half || copy.half->RowsTaken() < height)) {
        const SentTexels picture(format.premultiply, texture.Texels(), {});
        copiedBytes += picture.CopiedBytes();
        copy.half = std::make_unique<HalvedByRows>(texture.Format(), width, height);
        copy.half->Take(picture.Texels());
    }
    if (levelsSent) {
        format.sendSmallerLevels(format.storage, format.channels, copy.half->Level(), copy.half->HalfWidth(),
                                 copy.half->HalfHeight());
    }
    if (levelsDue) copy.half.reset();

    // What the card now has, and what that lets go.
    if (finishBeforeUploads) glFinish();
    uploadSeconds += watch.Seconds();
    copy.rowsSent = rowsSent;
    if (copy.rowsSent == height) gavePixelsBack |= texture.GiveBackRowsSent(height);
    // The rest have their smaller levels built by the card, which is its work, as drawing is.
    if (levelsDue && !levelsSent) BuildLevelsOnTheCard();
}

void TextureCache::UploadCompressed(const Texture& texture, Copy& copy, int rows, const Stopwatch& watch) {
    const CardFormat& format = CardFormatOf(texture.Format());
    const int width = texture.Width(), height = texture.Height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerTexel(texture.Format());
    const bool mipmapped = texture.filter == TextureFilter::Mipmapped;

    // The rows come from the top, which the card keeps last, every one of them through here whether it is sent whole
    // or in shares. Its smaller levels are built here as `Upload` would build them, from the bands as they pass, or
    // else by the card.
    if (copy.rowsSent == 0) {
        copy.rowsToSend = std::make_unique<CompressedTexels>(texture);
        if (mipmapped && (width > 1 || height > 1) && BuildsLevelsHere(traits)) {
            copy.half =
                std::make_unique<HalvedByRows>(texture.Format(), width, height, HalvedByRows::Order::FromTheTop);
        }
    }
    // Only a band's texels stand beside the compressed data: inflated, premultiplied where they lie and sent.
    const int bandRows = std::min(RowsPerBand(width), rows);
    const auto band = std::make_unique_for_overwrite<std::uint8_t[]>(bandRows * rowBytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int left = rows; left > 0;) {
        const int count = std::min(bandRows, left), bottom = height - copy.rowsSent - count;
        const std::span<std::uint8_t> texels(band.get(), count * rowBytes);
        for (int row = count; row-- > 0;) copy.rowsToSend->Next(texels.subspan(row * rowBytes, rowBytes));
        if (format.premultiply) format.premultiply(texels, texels.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, bottom, width, count, format.channels, GL_UNSIGNED_BYTE, texels.data());
        if (copy.half) copy.half->Take(texels);
        copy.rowsSent += count;
        left -= count;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    const bool allSent = copy.rowsSent == height;
    if (allSent) {
        copy.rowsToSend.reset();
        // The inflater's window and rows go back among the allocator's smaller blocks.
        gavePixelsBack = true;
        if (copy.half) {
            format.sendSmallerLevels(format.storage, format.channels, copy.half->Level(), copy.half->HalfWidth(),
                                     copy.half->HalfHeight());
        }
    }
    if (finishBeforeUploads) glFinish();
    uploadSeconds += watch.Seconds();
    if (allSent && mipmapped && !copy.half) BuildLevelsOnTheCard();
    if (allSent) copy.half.reset();
}

void TextureCache::BuildLevelsOnTheCard() {
    glGenerateMipmap(GL_TEXTURE_2D);
    ++levelsBuiltByTheCard;
}

void TextureCache::LetGoOfCopy(const Texture& texture) {
    if (!texture.CanBeSentAgain()) {
        throw std::logic_error("The card's copy of '" + texture.name +
                               "' cannot go: its pixels went as the card took them, and it could not be sent again.");
    }
    if (const auto copy = copies.find(&texture); copy != copies.end()) {
        glDeleteTextures(1, &copy->second.name);
        copies.erase(copy);
    }
    // A send still queued would make the copy again, unasked.
    std::erase_if(ahead, [&](const Queued& queued) { return queued.texture.lock().get() == &texture; });
}

void TextureCache::DropExpired() {
    uploadSeconds = 0;
    // Pictures that go back free blocks among the allocator's smaller ones, which it would keep: once a frame, as
    // the first frame of a scene sends many.
    if (std::exchange(gavePixelsBack, false)) {
        const Stopwatch watch;
        ReturnFreeMemoryToTheSystem();
        uploadSeconds += watch.Seconds();
    }
    std::erase_if(copies, [](const auto& entry) {
        const bool expired = entry.second.source.expired();
        if (expired) glDeleteTextures(1, &entry.second.name);
        return expired;
    });
}

} // namespace Wexmoral::Gl
