#include "engine/platform/folder_lock.h"

#include "engine/platform/files.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Wexmoral {

#ifdef _WIN32

namespace {

constexpr const wchar_t* FileName = L"folder.lock";
// Others may read and write the file, but not delete it while it is open; only the lock on its first byte is
// exclusive.
constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

bool SameFile(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : folder(folder), locked(folder / FileName) {
    std::error_code error;
    WritableFile opened = OpenToWrite(locked, WriteOpening::Shared, error);
    const bool refused = error == std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    HANDLE file = reinterpret_cast<HANDLE>(opened.Release());
    // One that another user left, or that was marked read-only, locks as well: it is never written. Only a plain
    // file of the game's own is opened so.
    if (refused && !RefusalAt(locked))
        file =
            CreateFileW(locked.c_str(), GENERIC_READ, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        lockFileError = error;
        return;
    }
    OVERLAPPED start{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        state = State::Held;
        handle = reinterpret_cast<std::intptr_t>(file);
        return;
    }
    if (GetLastError() == ERROR_LOCK_VIOLATION) {
        state = State::HeldElsewhere;
    } else {
        lockFileError = {static_cast<int>(GetLastError()), std::system_category()};
    }
    CloseHandle(file);
}

FolderLock::~FolderLock() {
    if (state == State::Held) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool FolderLock::HoldsTheFolderAtItsPath() const {
    if (state != State::Held) return false;
    const HANDLE there =
        CreateFileW(locked.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (there == INVALID_HANDLE_VALUE) return false;
    const bool same = SameFile(reinterpret_cast<HANDLE>(handle), there);
    CloseHandle(there);
    return same;
}

#else

namespace {

constexpr const char* FileName = "folder.lock";

/// Whether flock said that this file system locks no folders. NFS, say, locks only what is open for writing, which a
/// folder never is; there a file in the folder holds the lock instead.
bool LocksNoFolders(int error) {
    return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : folder(folder), locked(folder) {
    // The holder of a folder that takes no files, such as a read-only one, could not write there either.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return;
    // Reading is all that a lock needs, whoever owns the folder. Not inherited by programs that the game starts.
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    // A lock of the open folder, not of the process as fcntl's are: a second lock in this process is refused too.
    int locking = flock(descriptor, LOCK_EX | LOCK_NB);
    if (locking != 0 && LocksNoFolders(errno)) {
        // Deleting this file or putting something in its place frees nothing, but the lock is then on a file that
        // is no longer at the path, which `HoldsTheFolderAtItsPath` sees before each save.
        close(descriptor);
        locked = folder / FileName;
        std::error_code error;
        WritableFile opened = OpenToWrite(locked, WriteOpening::Shared, error);
        if (!opened) {
            lockFileError = error;
            return;
        }
        descriptor = static_cast<int>(opened.Release());
        locking = flock(descriptor, LOCK_EX | LOCK_NB);
        if (locking != 0 && errno != EWOULDBLOCK) lockFileError = {errno, std::generic_category()};
    }
    if (locking == 0) {
        state = State::Held;
        handle = descriptor;
        return;
    }
    if (errno == EWOULDBLOCK) state = State::HeldElsewhere;
    close(descriptor);
}

FolderLock::~FolderLock() {
    if (state == State::Held) close(static_cast<int>(handle));
}

bool FolderLock::HoldsTheFolderAtItsPath() const {
    if (state != State::Held) return false;
    // While it is open what holds the lock keeps its number, even deleted, so nothing new at the path can take it.
    struct stat held = {};
    struct stat there = {};
    return fstat(static_cast<int>(handle), &held) == 0 && lstat(locked.c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino &&
           (locked == folder || (stat(folder.c_str(), &there) == 0 && S_ISDIR(there.st_mode)));
}

#endif

std::string FolderLock::LockFileReason() const {
    return lockFileError ? SystemReason(lockFileError) : "it is not an ordinary file";
}

} // namespace Wexmoral
