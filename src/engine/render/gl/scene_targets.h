#pragma once

#include "engine/render/gl/bloom.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/still_layers.h"

namespace Wexmoral::Gl {

/// What a camera's scene is drawn through on its way to the screen: its samples, the pictures that its passes read
/// and write in turn, the bloom's levels and the kept backdrop. The camera holds them, so that they go with its scene:
/// the next scene makes its own only once this one has gone.
struct SceneTargets {
    RenderTarget multisampled;
    RenderTarget pictures[2];
    Bloom bloom;
    StillLayers stillLayers;

    /// What they hold on the card, every sample of every pixel.
    std::size_t Bytes() const {
        return multisampled.Bytes() + pictures[0].Bytes() + pictures[1].Bytes() + bloom.Bytes() + stillLayers.Bytes();
    }
};

} // namespace Wexmoral::Gl
