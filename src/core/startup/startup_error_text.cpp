/*
 * Picks the error box's words by kind of fault, naming the log only where a file is to blame.
 */
#include "core/startup/startup_error_text.h"

#include <fmt/core.h>

namespace Wexmoral::HotUpdate {

StartupErrorText StartupErrorTextFor(ContentFault fault, std::string_view logFile) {
    const std::string whereTheLogIs = logFile.empty() ? "The log on the standard error output names the file."
                                                      : fmt::format("The log names the file: {}", logFile);
    switch (fault) {
        case ContentFault::Refused: return {"The game may not read its own files.", whereTheLogIs};
        case ContentFault::Damaged: return {"The game's files are damaged or missing.", whereTheLogIs};
        case ContentFault::Unknown:
        case ContentFault::Transient: break;
    }
    // Reached for unknown and transient faults. The empty detail makes the box give the body its
    // taller area.
    return {"The game could not start. Please try again.", {}};
}

} // namespace Wexmoral::HotUpdate
