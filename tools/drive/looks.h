#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.h"

/// Reference pictures: small copies of frames that a script compares the game against, so that a change of look shows.
namespace Wexmoral::Drive::Looks {

/// How far a picture may drift from its reference and still look the same, in the small picture's 8-bit channels.
/// Dithering, a filter's rounding or a glow's faint skirt move many pixels a little; a missing sprite, a wrong colour
/// or a shifted layout moves a cluster of them far.
struct Tolerance {
    /// A pixel differs when a channel is this much off.
    int differingBy = 24;
    /// The share of pixels that may differ.
    double differingShare = 0.0025;
    /// The mean over all pixels of each one's largest channel difference.
    double meanDifference = 1.5;
};

struct Drift {
    double differingShare = 0;
    double meanDifference = 0;

    bool Within(const Tolerance& tolerance) const {
        return differingShare <= tolerance.differingShare && meanDifference <= tolerance.meanDifference;
    }
};

/// The frame shrunk by a whole factor, each pixel the mean of its block, to about the pixels of 240 x 135.
std::shared_ptr<Texture> Shrink(const Texture& frame);
/// Of two pictures of the same size.
Drift Compare(const Texture& picture, const Texture& reference, const Tolerance& tolerance);

} // namespace Wexmoral::Drive::Looks
