#pragma once

#include <functional>

namespace Wexmoral {

/// Runs `body` in a child process that has given up root's rights, as root reads and writes anything, and returns the
/// child's exit code: `body`'s result, 2 if the rights could not be given up, or -1 if the child did not exit.
int ExitCodeAsNobody(const std::function<int()>& body);

} // namespace Wexmoral
