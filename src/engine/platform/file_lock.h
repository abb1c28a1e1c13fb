#pragma once

#include <cstdint>
#include <filesystem>

namespace Wexmoral {

/// A lock on a file that one holder at a time can have, across processes, for as long as it lives. The system lets go
/// of it when its process ends, however it ends, so that a crash never leaves it held.
class FileLock {
public:
    enum class State {
        Held,
        HeldElsewhere, ///< by another process, or another lock of this one
        Unwritable,    ///< the file cannot be made or written there: its folder or disk is read-only or full, say
        Unavailable,   ///< the file cannot be opened for another reason, or this file system has no locks
    };

    /// Tries once, without waiting. Makes the file when it is missing, but not its folder.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State GetState() const { return state; }

private:
    State state = State::Unavailable;
    std::intptr_t handle = -1; ///< the open, locked file while `Held`
};

} // namespace Wexmoral
