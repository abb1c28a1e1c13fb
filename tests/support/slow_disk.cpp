/*
 * Defines fsync, open and open64 in the program itself, so its calls come here before the
 * system's. Each wrapper first calls a static hook, which finds the SlowDisk through current and
 * lets the call pass if there is none. For a slowed call, Meet counts the frame's thread and lets
 * it go on, and sends another thread through the gate.
 */
#include "support/slow_disk.h"

#ifdef __linux__

#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>

namespace Wexmoral {

SlowDisk::SlowDisk(std::thread::id frameThread, Slowed slowedCalls)
    : frame(frameThread), slowed(std::move(slowedCalls)) {
    current = this;
}

SlowDisk::~SlowDisk() {
    // Without this, a thread held at the gate would have nobody left to let it go.
    Let();
    current = nullptr;
}

void SlowDisk::BeforeSync() {
    if (SlowDisk* disk = current; disk && disk->slowed.syncs) disk->Meet(disk->frameSyncs);
}

void SlowDisk::BeforeOpen(const char* path) {
    SlowDisk* disk = current;
    // opens may be unset, and calling an empty std::function throws, so it is tested first.
    if (!disk || !disk->slowed.opens || !disk->slowed.opens(path)) return;
    // Counted before Meet, so an open that is still held is already in the count.
    if (std::this_thread::get_id() != disk->frame) ++disk->otherOpens;
    disk->Meet(disk->frameOpens);
}

void SlowDisk::Meet(std::atomic<int>& onTheFrame) {
    if (std::this_thread::get_id() == frame) {
        ++onTheFrame;
        return;
    }
    gate.Pass();
}

} // namespace Wexmoral

namespace {

template <class System>
System* Next(const char* name) {
    // RTLD_NEXT finds the definition after this one; a plain lookup could return the wrapper,
    // which would then call itself without end.
    return reinterpret_cast<System*>(dlsym(RTLD_NEXT, name));
}

/// The mode that comes with a flag that creates a file.
mode_t ModeOf(int flags, std::va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
}

} // namespace

// Every sync and open of this program's files passes its disk first.
extern "C" int fsync(int descriptor) {
    Wexmoral::SlowDisk::BeforeSync();
    static auto* const system = Next<int(int)>("fsync");
    return system(descriptor);
}

extern "C" int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Wexmoral::SlowDisk::BeforeOpen(path);
    static auto* const system = Next<int(const char*, int, ...)>("open");
    return system(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Wexmoral::SlowDisk::BeforeOpen(path);
    static auto* const system = Next<int(const char*, int, ...)>("open64");
    return system(path, flags, mode);
}

#endif
