#pragma once

#include <functional>

#include <sys/types.h>

namespace Wexmoral {

/// The user with no rights, as whom the tests that need a file's permissions to count run: root reads and writes
/// anything, and the tests run as root on the build machines.
constexpr uid_t Nobody = 65534;

/// Runs `body` in a child process that has given up root's rights, as root reads and writes anything, and returns the
/// child's exit code: `body`'s result, 2 if the rights could not be given up, `ThrewExitCode` if `body` threw, or -1
/// if the child did not exit.
int ExitCodeAsNobody(const std::function<int()>& body);
constexpr int ThrewExitCode = 125;

} // namespace Wexmoral
