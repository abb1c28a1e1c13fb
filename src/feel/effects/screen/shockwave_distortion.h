#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/render/property_block.h"

namespace Wexmoral {
class Camera;
}

/// Cone-shaped waves that bend the picture, in unscaled time. The arcade display draws them.
namespace Wexmoral::TwoD::ShockwaveDistortion2D {

constexpr std::string_view ShaderName = "Wexmoral/TwoD/ShockwaveDistortion";
/// One wave more pushes out the oldest.
constexpr int MaxVisibleWaves = 8;

/// The waves as one camera sees them. Directions and ranges are in viewport heights.
struct FrameData {
    using Vectors = std::array<Vec4, MaxVisibleWaves>;

    Vectors originsAndDirections;
    Vectors waveParameters; ///< progress, range, cosine of the half angle, distortion in pixels
    Vectors waveSeeds;
    int count = 0;
};

void Emit(Vec2 origin, Vec2 direction, float range, float halfAngle, float duration, float distortionPixels);
/// Forgets the finished waves. Nothing when none is left to draw.
std::optional<FrameData> TryBuildFrameData(const Camera& camera);

/// Start-up hook.
void ResetState();

} // namespace Wexmoral::TwoD::ShockwaveDistortion2D
