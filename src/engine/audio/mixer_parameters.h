#pragma once

#include <string>
#include <string_view>

namespace Wexmoral {

/// The names under which a piece of content lets the game reach the mixer's settings.
struct MixerParameters {
    /// The name of the music group's low-pass cutoff, in Hz.
    std::string musicCutoff;

    /// False when no parameter has that name.
    [[nodiscard]] bool Set(std::string_view name, float value) const;
};

} // namespace Wexmoral
