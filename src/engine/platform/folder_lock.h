#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace Wexmoral {

/// A lock on a folder that one holder at a time can have, across processes, for as long as it lives: for a program
/// that must be the only one to write there. The system lets go of it when its process ends, however it ends, so that
/// a crash never leaves it held.
///
/// It is the folder's own, so nothing done to the files in it frees it. On Windows, which locks no folder, a file in
/// it holds the lock, and no one can delete that file, or so the folder, while it does. So does a file on a file
/// system that locks no folders, such as NFS; there, deleting the file or putting another in its place moves the lock
/// off the path, as deleting the folder does elsewhere.
class FolderLock {
public:
    enum class State {
        Held,
        HeldElsewhere, ///< by another process, or another lock of this one
        /// The folder is missing or is no folder, takes no files (it is read-only, say), or cannot be locked for
        /// another reason. No one can be kept from writing there, and nothing is held.
        Unavailable,
    };

    /// Tries once, without waiting. Makes no folder; on Windows, it makes the file in it that holds the lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return state; }
    /// The file in the folder that holds its lock, where the folder cannot hold one itself; empty where it can.
    std::filesystem::path LockFile() const { return locked == folder ? std::filesystem::path() : locked; }
    /// Why that file could not be made, opened or locked, when it could not: "is a directory", say.
    std::string LockFileReason() const;
    /// Whether it is held, and on the folder now at its path: the one it was taken on may since have been deleted,
    /// moved or replaced, and then another copy may take the new one.
    bool HoldsTheFolderAtItsPath() const;

private:
    std::filesystem::path folder;
    std::filesystem::path locked; ///< the folder, or the file in it that holds its lock
    State state = State::Unavailable;
    /// The system's reason why the lock file failed; none where what is there is no plain file.
    std::error_code lockFileError;
    std::intptr_t handle = -1; ///< what holds the lock while `Held`
};

} // namespace Wexmoral
