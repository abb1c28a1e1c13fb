#pragma once

#include <algorithm>
#include <memory>

#include "engine/render/texture.h"

namespace Wexmoral::Gl {

enum class Format { Bytes, Float };

/// Something to draw on. Framebuffer 0 is the window.
struct Surface {
    unsigned framebuffer;
    int width;
    int height;
    Format format = Format::Bytes;
    int samples = 1;
};

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget() { Release(); }

    /// Keeps its storage when nothing changed. With several samples it can only be resolved, or read sample by
    /// sample where `SamplesReadable`.
    void Resize(int width, int height, Format format, int samples = 1);
    void Swap(RenderTarget& other) { std::swap(state, other.state); }

    Surface AsSurface() const { return {state.framebuffer, state.width, state.height, state.format, Samples()}; }
    unsigned TextureName() const { return state.texture; }
    Format PixelFormat() const { return state.format; }
    /// As kept, which may be more than were asked for.
    int Samples() const { return std::max({state.samples, state.stored, 1}); }
    /// Whether a shader can read each of its samples, which the desktop's OpenGL allows.
    bool SamplesReadable() const { return state.samples > 1 && state.texture != 0; }

    void ResolveTo(const Surface& target) const;
    /// Gives its memory back; the next `Resize` makes it again.
    void Release();
    /// What its storage holds on the card, every sample of every pixel; none once released.
    std::size_t Bytes() const {
        const std::size_t texel = state.format == Format::Float ? 8 : 4;
        return state.framebuffer == 0 ? 0 : static_cast<std::size_t>(state.width) * state.height * texel * Samples();
    }
    /// An opaque copy.
    std::shared_ptr<Texture> ReadBack() const;

private:
    struct State {
        unsigned framebuffer = 0, texture = 0, renderbuffer = 0;
        int width = 0, height = 0, samples = 0;
        int stored = 0; ///< samples, as the card keeps them when they can be read
        Format format = Format::Bytes;
    };

    State state;
};

/// Sets the filtering of the bound texture, and clamps it at its edges.
void SetSampling(TextureFilter filter);

} // namespace Wexmoral::Gl
