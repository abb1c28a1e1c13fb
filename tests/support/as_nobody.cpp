#include "support/as_nobody.h"

#include <sys/wait.h>
#include <unistd.h>

namespace Wexmoral {

int ExitCodeAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0 && setuid(Nobody) != 0) _exit(2);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace Wexmoral
