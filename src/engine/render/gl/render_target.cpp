/*
 * Makes the storage that passes draw into, as a framebuffer with one colour attachment, and hands
 * its picture on by blit or by a read into memory. The format and sample count given to `Resize`
 * choose between a plain texture, a multisampled texture and a renderbuffer. All of the names and
 * sizes lie in one `state`, where framebuffer 0 means that nothing is held.
 */
#include "engine/render/gl/render_target.h"

#include <epoxy/gl.h>

namespace Wexmoral::Gl {

void SetSampling(TextureFilter filter) {
    // Magnifying has no smaller levels to read, so `Mipmapped` magnifies as linear.
    const GLint magnified = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnified);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnified);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void RenderTarget::Resize(int width, int height, Format format, int samples) {
    // Compares the samples asked for, not those stored: if 4 were asked for and the card keeps 8,
    // asking for 4 again still matches.
    if (state.width == width && state.height == height && state.format == format && state.samples == samples) return;
    Release();
    state = {.width = width, .height = height, .samples = samples, .format = format};

    const bool isFloat = format == Format::Float;
    const GLenum storage = isFloat ? GL_RGBA16F : GL_RGBA8;
    glGenFramebuffers(1, &state.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    if (samples > 1 && epoxy_is_desktop_gl()) {
        // A texture, so that a pass can read its samples.
        glGenTextures(1, &state.texture);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, state.texture);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, storage, width, height, GL_TRUE);
        // The card may keep more samples than were asked for.
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &state.stored);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, state.texture, 0);
    } else if (samples > 1) {
        // `stored` stays 0 here, so `Samples` reports the count asked for, and with no texture
        // `SamplesReadable` is false.
        glGenRenderbuffers(1, &state.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, state.renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state.renderbuffer);
    } else {
        glGenTextures(1, &state.texture);
        glBindTexture(GL_TEXTURE_2D, state.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, storage, width, height, 0, GL_RGBA, isFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
                     nullptr);
        // Only level 0 exists, and OpenGL's default minifying filter expects smaller levels,
        // without which the texture would be incomplete when read.
        SetSampling(TextureFilter::Bilinear);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state.texture, 0);
    }
}

void RenderTarget::Release() {
    if (state.framebuffer == 0) return;
    glDeleteFramebuffers(1, &state.framebuffer);
    glDeleteTextures(1, &state.texture);
    glDeleteRenderbuffers(1, &state.renderbuffer);
    // Zeroed sizes make the next `Resize` build again, even at the same size.
    state = {};
}

void RenderTarget::ResolveTo(const Surface& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, state.width, state.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

std::shared_ptr<Texture> RenderTarget::ReadBack() const {
    const auto picture = std::make_shared<Texture>("Capture", state.width, state.height);
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    // One call fills every row from the first, so the rows must lie end to end; four-byte pixels
    // need no padding at the default pack alignment of 4. Multisampled storage cannot be read this
    // way and has to be resolved first.
    glReadPixels(0, 0, state.width, state.height, GL_RGBA, GL_UNSIGNED_BYTE, picture->EditRow(0).data());
    for (int y = 0; y < state.height; ++y) {
        for (Pixel& pixel : picture->EditRow(y)) pixel.a = 255;
    }
    return picture;
}

} // namespace Wexmoral::Gl
