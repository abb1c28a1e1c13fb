#include "support/as_nobody.h"

#include <sys/wait.h>
#include <unistd.h>

namespace Wexmoral {

int ExitCodeAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0 && setuid(Nobody) != 0) _exit(2);
        // What the body throws must not go on to run the rest of the tests in the child.
        try {
            _exit(body());
        } catch (...) {
            _exit(ThrewExitCode);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace Wexmoral
