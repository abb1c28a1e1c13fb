#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include <stb_image_write.h>

#include "engine/content/content.h"
#include "engine/render/png_decoder.h"

namespace Wexmoral {

Texture::Texture(Sized, std::string textureName, int pixelWidth, int pixelHeight)
    : name(std::move(textureName)),
      width(pixelWidth),
      height(pixelHeight),
      firstEdited(pixelHeight),
      shownBounds{0, 0, pixelWidth, pixelHeight} {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A texture needs at least one pixel.");
}

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, Pixel fill)
    : Texture(Sized{}, std::move(textureName), pixelWidth, pixelHeight) {
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, OneChannel)
    : Texture(Sized{}, std::move(textureName), pixelWidth, pixelHeight) {
    coverage = ZeroedBytes(static_cast<std::size_t>(width) * height);
    oneChannel = true;
}

std::shared_ptr<Texture> Texture::DecodePng(std::string name, std::string_view bytes) {
    const DecodedPng decoded = DecodePngPixels(name, bytes);
    const auto texture = std::make_shared<Texture>(std::move(name), decoded.width, decoded.height);
    const std::size_t stride = decoded.width * sizeof(Pixel);
    for (int y = 0; y < decoded.height; ++y) {
        std::memcpy(static_cast<void*>(texture->EditRow(decoded.height - 1 - y).data()),
                    decoded.rgba.get() + y * stride, stride);
    }
    texture->shownBounds = texture->MeasureShownBounds();
    texture->KeepFewerChannels();
    return texture;
}

void Texture::KeepFewerChannels() {
    // Where a pixel shows nothing its colour is lost to premultiplying anyway.
    const auto white = [](Pixel pixel) { return pixel.a == 0 || (pixel.r == 255 && pixel.g == 255 && pixel.b == 255); };
    const auto grey = [](Pixel pixel) { return pixel.a == 0 || (pixel.r == pixel.g && pixel.g == pixel.b); };
    if (std::ranges::all_of(pixels, white)) {
        coverage = ZeroedBytes(pixels.size());
        std::ranges::transform(pixels, coverage.begin(), &Pixel::a);
        oneChannel = true;
    } else if (std::ranges::all_of(pixels, grey)) {
        this->grey.resize(pixels.size());
        std::ranges::transform(pixels, this->grey.begin(), [](Pixel pixel) {
            return Grey{pixel.a == 0 ? std::uint8_t{0} : pixel.r, pixel.a};
        });
        isGrey = true;
    } else {
        return;
    }
    std::vector<Pixel>().swap(pixels);
}

std::vector<Pixel> Texture::RowsAsPixels(int firstRow, int lastRow) const {
    if (!IsOneChannel() && !IsGrey()) {
        const auto rows = std::span(Pixels()).subspan(firstRow * width, (lastRow - firstRow) * width);
        return {rows.begin(), rows.end()};
    }
    std::vector<Pixel> rows;
    rows.reserve(static_cast<std::size_t>(lastRow - firstRow) * width);
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < width; ++x) rows.push_back(At(x, y));
    }
    return rows;
}

int Texture::ClearMargin() const {
    const PixelRect& shown = shownBounds;
    return std::min({shown.x, shown.y, width - shown.x - shown.width, height - shown.y - shown.height});
}

float Texture::FilterReach(float texelsPerPixel) const {
    // The reads take the level below that of the size drawn and the one above it: a little above, as the card's
    // measure of the size may round.
    constexpr float LevelSlack = 1.02f;
    const float perPixel = std::max(texelsPerPixel, 1.0f);
    const int level = filter == TextureFilter::Mipmapped ? static_cast<int>(std::log2(perPixel * LevelSlack)) + 1 : 0;
    const int block = 1 << std::min(level, 30);
    const int levelWidth = width / block, levelHeight = height / block;
    if (levelWidth < 2 || levelHeight < 2) return Infinity;
    // Each texel of that level is the mean of a block, and a filtered read takes in the texels whose middles lie
    // within one of its texels. Where a side is no multiple of the block, the level's texels stand off their blocks,
    // or, built by the card, take in their neighbours' too: by at most another block.
    const bool whole = levelWidth * block == width && levelHeight * block == height;
    return (whole ? 1.5f : 2.5f) * static_cast<float>(block) + 0.5f * perPixel;
}

PixelRect Texture::MeasureShownBounds() const {
    const auto shown = [](Pixel pixel) { return pixel.a != 0; };
    int bottom = 0, top = height - 1;
    while (bottom < height && std::ranges::none_of(Row(bottom), shown)) ++bottom;
    if (bottom == height) return {};
    while (std::ranges::none_of(Row(top), shown)) --top;
    // Each row between needs looking at only outside what the rows before have shown.
    int left = width, right = -1;
    for (int y = bottom; y <= top; ++y) {
        const std::span<const Pixel> row = Row(y);
        for (int x = 0; x < left; ++x) {
            if (shown(row[x])) left = x;
        }
        for (int x = width - 1; x > right; --x) {
            if (shown(row[x])) right = x;
        }
    }
    return {left, bottom, right - left + 1, top - bottom + 1};
}

std::string Texture::EncodePng() const {
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    const int stride = width * static_cast<int>(sizeof(Pixel));
    const std::vector<Pixel> rows = RowsAsPixels(0, height);
    stbi_write_png_to_func(append, &bytes, width, height, sizeof(Pixel), &rows[(height - 1) * width], -stride);
    return bytes;
}

std::span<Pixel> Texture::EditRow(int y) {
    if (pixels.empty()) ThrowPixelsGone();
    MarkEdited(y);
    return std::span(pixels).subspan(y * width, width);
}

std::span<std::uint8_t> Texture::EditCoverageRow(int y) {
    if (coverage.empty()) ThrowPixelsGone();
    MarkEdited(y);
    return std::span(coverage).subspan(y * width, width);
}

void Texture::MarkEdited(int y) {
    firstEdited = std::min(firstEdited, y);
    lastEdited = std::max(lastEdited, y + 1);
    ++revision;
    shownBounds = {0, 0, width, height};
}

std::shared_ptr<Texture> Texture::Cut(std::string cutName, PixelRect block) const {
    if (block.x < 0 || block.y < 0 || block.x + block.width > width || block.y + block.height > height) {
        throw std::invalid_argument("The block to cut lies outside the texture '" + name + "'.");
    }
    const auto cut = std::make_shared<Texture>(std::move(cutName), block.width, block.height);
    cut->filter = filter;
    for (int y = 0; y < block.height; ++y) {
        const std::vector<Pixel> row = RowsAsPixels(block.y + y, block.y + y + 1);
        std::ranges::copy(std::span(row).subspan(block.x, block.width), cut->EditRow(y).begin());
    }
    return cut;
}

std::pair<int, int> Texture::TakeEditedRows() const {
    return {std::exchange(firstEdited, height), std::exchange(lastEdited, 0)};
}

void Texture::GiveBackPixels() const {
    std::vector<Pixel>().swap(pixels);
    coverage = {};
    std::vector<Grey>().swap(grey);
}

void Texture::ThrowPixelsGone() const {
    if (IsOneChannel() && !coverage.empty()) throw std::logic_error("'" + name + "' keeps its pixels' coverage alone.");
    if (IsGrey() && !grey.empty()) throw std::logic_error("'" + name + "' keeps its pixels' luminance and coverage.");
    throw std::logic_error("The pixels of '" + name + "' were given back once the card had them.");
}

} // namespace Wexmoral
