/*
 * Draws a frame through the renderer once an offscreen context is there; saving encodes that same
 * texture as PNG and throws if the write fails.
 */
#include "support/frame_capture.h"

#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace Wexmoral {

TexturePtr CaptureFrame() {
    Window::EnsureOffscreenContext();
    return Renderer::Get().DrawToTexture();
}

TexturePtr SaveFrame(const std::string& path) {
    const TexturePtr frame = CaptureFrame();
    if (!WriteFileAtomically(ToPath(path), frame->EncodePng())) throw std::runtime_error("Cannot write " + path);
    return frame;
}

} // namespace Wexmoral
