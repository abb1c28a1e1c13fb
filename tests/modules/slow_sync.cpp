// A slow disk for the tests, loaded with LD_PRELOAD: every fsync and fdatasync sleeps for QUENBRISK_SYNC_DELAY_MS
// milliseconds (SLOW_SYNC_MILLISECONDS, as it was built, unless set) before the system's own runs. A busy spinning
// disk, a phone's flash or a network file system takes that long, and a frame that waits for one shows it at once.
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>

namespace {

void Delay() {
    const char* setting = std::getenv("QUENBRISK_SYNC_DELAY_MS");
    const long milliseconds = setting ? std::strtol(setting, nullptr, 10) : SLOW_SYNC_MILLISECONDS;
    timespec rest{milliseconds / 1000, milliseconds % 1000 * 1'000'000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

using Sync = int (*)(int);

int Forward(const char* name, int descriptor) {
    Delay();
    const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
    if (!sync) {
        errno = ENOSYS;
        return -1;
    }
    return sync(descriptor);
}

} // namespace

extern "C" int fsync(int descriptor) {
    return Forward("fsync", descriptor);
}

extern "C" int fdatasync(int descriptor) {
    return Forward("fdatasync", descriptor);
}
