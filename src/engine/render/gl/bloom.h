#pragma once

#include <array>

#include "engine/render/camera.h"
#include "engine/render/gl/render_target.h"

namespace Wexmoral::Gl {

class Device;

/// Halves the bright part of the picture several times, then blends the sizes back up into one wide glow.
class Bloom {
public:
    void Apply(Device& device, const BloomSettings& settings, const RenderTarget& source, const Surface& target);

private:
    std::array<RenderTarget, 7> levels;
    MaterialPtr extract, shrink, spread, combine;
};

} // namespace Wexmoral::Gl
