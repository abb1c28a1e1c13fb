#include "engine/render/texture.h"

#include <cstring>

#include <stb_image_write.h>

#include "engine/content/content.h"
#include "engine/render/png_decoder.h"

namespace Wexmoral {

Texture::Texture(std::string textureName, int pixelWidth, int pixelHeight, Pixel fill)
    : name(std::move(textureName)), width(pixelWidth), height(pixelHeight), firstEdited(pixelHeight) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A texture needs at least one pixel.");
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

std::shared_ptr<Texture> Texture::DecodePng(std::string name, std::string_view bytes) {
    const DecodedPng decoded = DecodePngPixels(name, bytes);
    const auto texture = std::make_shared<Texture>(std::move(name), decoded.width, decoded.height);
    const std::size_t stride = decoded.width * sizeof(Pixel);
    for (int y = 0; y < decoded.height; ++y) {
        std::memcpy(static_cast<void*>(texture->EditRow(decoded.height - 1 - y).data()),
                    decoded.rgba.get() + y * stride, stride);
    }
    texture->clearMargin = texture->MeasureClearMargin();
    return texture;
}

int Texture::MeasureClearMargin() const {
    constexpr int MostCounted = 64;
    const auto clear = [&](int x, int y) { return At(x, y).a == 0; };
    const auto clearColumn = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if (!clear(x, y)) return false;
        }
        return true;
    };
    const auto clearRow = [&](int y) { return std::ranges::all_of(Row(y), [](Pixel pixel) { return pixel.a == 0; }); };
    int margin = 0;
    while (margin < MostCounted && 2 * margin < std::min(width, height) && clearColumn(margin) &&
           clearColumn(width - 1 - margin) && clearRow(margin) && clearRow(height - 1 - margin)) {
        ++margin;
    }
    return margin;
}

std::string Texture::EncodePng() const {
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    const int stride = width * static_cast<int>(sizeof(Pixel));
    stbi_write_png_to_func(append, &bytes, width, height, sizeof(Pixel), Row(height - 1).data(), -stride);
    return bytes;
}

std::span<Pixel> Texture::EditRow(int y) {
    if (pixels.empty()) ThrowPixelsGone();
    firstEdited = std::min(firstEdited, y);
    lastEdited = std::max(lastEdited, y + 1);
    ++revision;
    clearMargin = 0;
    return std::span(pixels).subspan(y * width, width);
}

std::shared_ptr<Texture> Texture::Cut(std::string cutName, PixelRect block) const {
    if (block.x < 0 || block.y < 0 || block.x + block.width > width || block.y + block.height > height) {
        throw std::invalid_argument("The block to cut lies outside the texture '" + name + "'.");
    }
    const auto cut = std::make_shared<Texture>(std::move(cutName), block.width, block.height);
    cut->filter = filter;
    for (int y = 0; y < block.height; ++y) {
        std::ranges::copy(Row(block.y + y).subspan(block.x, block.width), cut->EditRow(y).begin());
    }
    return cut;
}

std::pair<int, int> Texture::TakeEditedRows() const {
    return {std::exchange(firstEdited, height), std::exchange(lastEdited, 0)};
}

void Texture::GiveBackPixels() const {
    std::vector<Pixel>().swap(pixels);
}

void Texture::ThrowPixelsGone() const {
    throw std::logic_error("The pixels of '" + name + "' were given back once the card had them.");
}

} // namespace Wexmoral
