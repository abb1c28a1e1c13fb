#include "engine/platform/file_lock.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Wexmoral {

#ifdef _WIN32

FileLock::FileLock(const std::filesystem::path& path) {
    // Others may open the file; only the lock on its first byte is exclusive.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A file held open elsewhere without sharing, say, says nothing of whether the folder takes files.
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_DISK_FULL ||
            error == ERROR_PATH_NOT_FOUND)
            state = State::Unwritable;
        return;
    }
    OVERLAPPED start{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        state = State::Held;
        handle = reinterpret_cast<std::intptr_t>(file);
        return;
    }
    if (GetLastError() == ERROR_LOCK_VIOLATION) state = State::HeldElsewhere;
    CloseHandle(file);
}

FileLock::~FileLock() {
    if (state == State::Held) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

#else

FileLock::FileLock(const std::filesystem::path& path) {
    // Not inherited by programs that the game starts.
    constexpr mode_t ReadableByAll = 0644;
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, ReadableByAll);
    if (descriptor < 0) {
        // Too many open files, say, or a folder in the file's place, says nothing of whether the folder takes files.
        if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT ||
            errno == ENOENT || errno == ENOTDIR)
            state = State::Unwritable;
        return;
    }
    // A lock of the open file, not of the process as fcntl's are: a second lock in this process is refused too, and
    // closing another descriptor of the file keeps it.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
        handle = descriptor;
        return;
    }
    if (errno == EWOULDBLOCK) state = State::HeldElsewhere;
    close(descriptor);
}

FileLock::~FileLock() {
    if (state == State::Held) close(static_cast<int>(handle));
}

#endif

} // namespace Wexmoral
