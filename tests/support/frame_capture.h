#pragma once

#include <string>

#include "engine/render/texture.h"

namespace Wexmoral {

/// Draws the running engine's current frame at the screen's size. Needs no display.
TexturePtr CaptureFrame();

/// The same, also written as a PNG file.
TexturePtr SaveFrame(const std::string& path);

} // namespace Wexmoral
