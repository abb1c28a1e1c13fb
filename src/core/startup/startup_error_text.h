#pragma once

#include <string>
#include <string_view>

#include "engine/content/content.h"

namespace Wexmoral::HotUpdate {

/// What the start-up error box says of a failure.
struct StartupErrorText {
    std::string body;
    /// Where to learn more; empty when trying again is all there is to say.
    std::string detail;

    bool operator==(const StartupErrorText&) const = default;
};

/// Trying again can mend a failure of the system's, or of no known kind. It cannot mend a file that the system
/// refuses the game, or one that is damaged or missing: for those the box says so, and where the log (`logFile`, or
/// none) names the file.
StartupErrorText StartupErrorTextFor(ContentFault fault, std::string_view logFile);

} // namespace Wexmoral::HotUpdate
