#include "engine/render/gl/texture_cache.h"

#include <bit>
#include <type_traits>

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

/// How the card stores and is sent a picture of such elements.
struct Layout {
    GLint storage;
    GLenum channels;
};

template <class Element>
Layout LayoutOf() {
    if constexpr (std::is_same_v<Element, std::uint8_t>) return {GL_R8, GL_RED};
    if constexpr (std::is_same_v<Element, Texture::Grey>) return {GL_RG8, GL_RG};
    return {GL_RGBA8, GL_RGBA};
}

/// Each element of the half the rounded mean of the 2 x 2 block below it, as `Halved` says.
template <class Element, class Word>
std::vector<Element> HalvedBlocks(std::span<const Element> picture, int width, int height) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    std::vector<Element> half(static_cast<std::size_t>(halfWidth) * halfHeight);
    const auto word = [&](int x, int y) { return std::bit_cast<Word>(picture[y * width + x]); };
    for (int y = 0; y < halfHeight; ++y) {
        const int below = std::min(2 * y, height - 1), above = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < halfWidth; ++x) {
            const int left = std::min(2 * x, width - 1), right = std::min(2 * x + 1, width - 1);
            half[y * halfWidth + x] = std::bit_cast<Element>(
                Mean(word(left, below), word(right, below), word(left, above), word(right, above)));
        }
    }
    return half;
}

/// Sends the smaller levels of a texture whose premultiplied picture, or coverage, is at hand, down to a single
/// pixel.
template <class Element>
void SendSmallerLevels(std::span<const Element> picture, int width, int height) {
    const Layout layout = LayoutOf<Element>();
    std::vector<Element> level;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int index = 1; width > 1 || height > 1; ++index) {
        level = Halved(level.empty() ? picture : std::span<const Element>(level), width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, index, layout.storage, width, height, 0, layout.channels, GL_UNSIGNED_BYTE,
                     level.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

/// Each grey pixel times its coverage over 255, rounded as `Premultiplied` rounds.
std::vector<Texture::Grey> Premultiplied(std::span<const Texture::Grey> greys) {
    std::vector<Texture::Grey> out(greys.size());
    std::ranges::transform(greys, out.begin(), [](Texture::Grey grey) {
        const std::uint32_t product = grey.luminance * grey.coverage + 0x80u;
        return Texture::Grey{static_cast<std::uint8_t>((product + (product >> 8)) >> 8), grey.coverage};
    });
    return out;
}

} // namespace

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
    if (copy.name == 0) {
        if (finishBeforeUploads) glFinish();
        const Stopwatch watch;
        copy.source = texture.weak_from_this();
        glGenTextures(1, &copy.name);
        glBindTexture(GL_TEXTURE_2D, copy.name);
        if (texture.IsOneChannel()) {
            // Premultiplied white is its coverage in every channel.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         nullptr);
            const GLint everyChannel[] = {GL_RED, GL_RED, GL_RED, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, everyChannel);
        } else if (texture.IsGrey()) {
            // Premultiplied grey is its luminance in every colour channel.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, texture.Width(), texture.Height(), 0, GL_RG, GL_UNSIGNED_BYTE,
                         nullptr);
            const GLint luminanceAndCoverage[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, luminanceAndCoverage);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        }
        SetSampling(texture.filter);
        uploadSeconds += watch.Seconds();
    }
    glBindTexture(GL_TEXTURE_2D, copy.name);
    return copy;
}

void TextureCache::Bind(const Texture* texture) {
    if (!texture) texture = white.get();
    auto [firstRow, lastRow] = texture->TakeEditedRows();
    Copy& copy = BindCopy(*texture);
    if (copy.rowsSent < texture->Height()) {
        firstRow = std::min(firstRow, copy.rowsSent);
        lastRow = texture->Height();
    }
    if (firstRow < lastRow) {
        if (finishBeforeUploads) glFinish();
        return Upload(*texture, copy, firstRow, lastRow, Stopwatch());
    }
    // It may have been marked as only drawn after it was sent.
    gavePixelsBack |= texture->Sent();
}

void TextureCache::QueueAhead(const TexturePtr& texture) {
    if (texture && !copies.contains(texture.get())) ahead.push_back({texture});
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
        const int rows =
            static_cast<int>(std::clamp<std::size_t>(pixels / width, 1, texture->Height() - copy->rowsSent));
        if (finishBeforeUploads) glFinish();
        Upload(*texture, *copy, copy->rowsSent, copy->rowsSent + rows, Stopwatch());
        pixels -= std::min(pixels, rows * width);
    }
    for (Queued& queued : ahead) queued.queuedThisFrame = false;
}

void TextureCache::Upload(const Texture& texture, Copy& copy, int firstRow, int lastRow, const Stopwatch& watch) {
    const bool whole = firstRow == 0 && lastRow == texture.Height();
    bool levelsSent = false;
    if (texture.IsOneChannel()) {
        // Its rows as they are, one byte to a pixel. Its coverage stays at hand until the card has all of it, so
        // that its smaller levels are built here, as those of a picture sent whole are, also when it was sent in
        // shares: the card would compile a program of its own for building them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), lastRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                        texture.CoverageRow(firstRow).data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const int rowsSent = firstRow <= copy.rowsSent ? std::max(copy.rowsSent, lastRow) : copy.rowsSent;
        levelsSent = texture.filter == TextureFilter::Mipmapped && rowsSent == texture.Height();
        if (levelsSent) SendSmallerLevels(texture.Coverage(), texture.Width(), texture.Height());
    } else if (texture.IsGrey()) {
        // Two bytes to a pixel, premultiplied; its smaller levels as a picture of coverage has them.
        const std::size_t width = texture.Width();
        const auto rows = Premultiplied(texture.Greys().subspan(width * firstRow, width * (lastRow - firstRow)));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), lastRow - firstRow, GL_RG, GL_UNSIGNED_BYTE,
                        rows.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const int rowsSent = firstRow <= copy.rowsSent ? std::max(copy.rowsSent, lastRow) : copy.rowsSent;
        levelsSent = texture.filter == TextureFilter::Mipmapped && rowsSent == texture.Height();
        if (levelsSent) {
            SendSmallerLevels(std::span<const Texture::Grey>(whole ? rows : Premultiplied(texture.Greys())),
                              texture.Width(), texture.Height());
        }
    } else {
        // Left uninitialised: every pixel is written.
        const std::size_t width = texture.Width();
        const auto block = std::make_unique_for_overwrite<Pixel[]>(width * (lastRow - firstRow));
        for (int y = firstRow; y < lastRow; ++y) Premultiply(texture.Row(y), &block[width * (y - firstRow)]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), lastRow - firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                        block.get());
        // With the whole picture at hand its smaller levels cost a third of premultiplying it. The software
        // rasteriser's blit that builds them compiles its shaders when first used, for about 100 ms, in whichever
        // frame that is: the launch's first, which shows the studio's wordmark.
        levelsSent = texture.filter == TextureFilter::Mipmapped && whole;
        if (levelsSent) {
            SendSmallerLevels(std::span<const Pixel>(block.get(), width * texture.Height()), texture.Width(),
                              texture.Height());
        }
    }
    if (finishBeforeUploads) glFinish();
    uploadSeconds += watch.Seconds();
    if (firstRow <= copy.rowsSent) copy.rowsSent = std::max(copy.rowsSent, lastRow);
    if (copy.rowsSent == texture.Height()) gavePixelsBack |= texture.Sent();
    // A picture sent in shares has its smaller levels built by the card, which is its work, as drawing is.
    if (texture.filter == TextureFilter::Mipmapped && !levelsSent && copy.rowsSent == texture.Height())
        glGenerateMipmap(GL_TEXTURE_2D);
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
