#include "engine/render/gl/texture_cache.h"

#include <epoxy/gl.h>

#include "engine/base/stopwatch.h"
#include "engine/render/gl/render_target.h"

namespace Wexmoral::Gl {
namespace {

Pixel Premultiplied(Pixel pixel) {
    const auto scale = [&](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

} // namespace

TextureCache::~TextureCache() {
    for (const auto& [texture, copy] : copies) glDeleteTextures(1, &copy.name);
}

void TextureCache::Bind(const Texture* texture) {
    if (!texture) texture = white.get();
    auto [firstRow, lastRow] = texture->TakeEditedRows();
    Copy& copy = copies[texture];
    if (finishBeforeUploads && (copy.name == 0 || firstRow < lastRow)) glFinish();
    const Stopwatch watch;
    if (copy.name == 0) {
        copy.source = texture->weak_from_this();
        glGenTextures(1, &copy.name);
        glBindTexture(GL_TEXTURE_2D, copy.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        SetSampling(texture->filter);
        firstRow = 0;
        lastRow = texture->Height();
    }
    glBindTexture(GL_TEXTURE_2D, copy.name);
    if (firstRow < lastRow) Upload(*texture, firstRow, lastRow, watch);
}

void TextureCache::Upload(const Texture& texture, int firstRow, int lastRow, const Stopwatch& watch) {
    std::vector<Pixel> block(static_cast<std::size_t>(texture.Width()) * (lastRow - firstRow));
    auto next = block.begin();
    for (int y = firstRow; y < lastRow; ++y) next = std::ranges::transform(texture.Row(y), next, Premultiplied).out;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.Width(), lastRow - firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                    block.data());
    if (finishBeforeUploads) glFinish();
    uploadSeconds += watch.Seconds();
    // Building the smaller levels is the card's work, as drawing is.
    if (texture.filter == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::DropExpired() {
    uploadSeconds = 0;
    std::erase_if(copies, [](const auto& entry) {
        const bool expired = entry.second.source.expired();
        if (expired) glDeleteTextures(1, &entry.second.name);
        return expired;
    });
}

} // namespace Wexmoral::Gl
