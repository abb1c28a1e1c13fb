#include "engine/platform/files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/clock.h"
#include "support/fed_fifo.h"

namespace Wexmoral {
namespace {

/// What reached the disk, in order, while a test watches: a rename to the file of that inode, or a sync of it.
struct DiskEvent {
    enum Kind { Renamed, Synced } kind;
    ino_t inode;
    bool operator==(const DiskEvent&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const DiskEvent& event) {
        return out << (event.kind == Renamed ? "renamed to " : "synced ") << event.inode;
    }
};

std::atomic<bool> watchingDisk = false;
/// While set, syncing a file fails as a failing disk's does, though syncing a folder still works.
std::atomic<bool> failingFileSyncs = false;
/// While set, syncing a folder fails, though syncing a file still works.
std::atomic<bool> failingFolderSyncs = false;
/// While set, folders cannot be locked, as on NFS, which locks only what is open for writing.
std::atomic<bool> foldersLockNot = false;
std::mutex diskEventsGate;
std::vector<DiskEvent> diskEvents;

void Record(DiskEvent::Kind kind, ino_t inode) {
    if (!watchingDisk) return;
    const std::scoped_lock lock(diskEventsGate);
    diskEvents.push_back({kind, inode});
}

/// Folders cannot be locked for its scope.
struct FoldersLockNot {
    FoldersLockNot() { foldersLockNot = true; }
    ~FoldersLockNot() { foldersLockNot = false; }
};

template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace
} // namespace Wexmoral

// These stand in for the C library's in this test program, record each call, and pass it on.
extern "C" int fsync(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) == 0) Wexmoral::Record(Wexmoral::DiskEvent::Synced, status.st_ino);
    if ((Wexmoral::failingFileSyncs && S_ISREG(status.st_mode)) ||
        (Wexmoral::failingFolderSyncs && S_ISDIR(status.st_mode))) {
        errno = EIO;
        return -1;
    }
    static auto* const real = Wexmoral::Real<int(int)>("fsync");
    return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const real = Wexmoral::Real<int(const char*, const char*)>("rename");
    const int result = real(from, to);
    struct stat status {};
    if (result == 0 && stat(to, &status) == 0) Wexmoral::Record(Wexmoral::DiskEvent::Renamed, status.st_ino);
    return result;
}

extern "C" int flock(int descriptor, int operation) noexcept {
    struct stat status {};
    if (Wexmoral::foldersLockNot && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EBADF;
        return -1;
    }
    static auto* const real = Wexmoral::Real<int(int, int)>("flock");
    return real(descriptor, operation);
}

namespace Wexmoral {
namespace {

// After a power cut, a rename that only the folder's cached entry knew of is undone, and the old file is back.
TEST(AtomicWrite, SyncsTheFolderAfterTheRename) {
    TemporaryFolder folder;
    const std::filesystem::path file = ToPath(folder.Path()) / "progress.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    diskEvents.clear();
    watchingDisk = true;
    const FileWrite written = WriteFileAtomically(file, "new");
    watchingDisk = false;
    ASSERT_TRUE(written);

    struct stat fileStatus {
    }, folderStatus{};
    ASSERT_EQ(stat(file.c_str(), &fileStatus), 0);
    ASSERT_EQ(stat(folder.Path().c_str(), &folderStatus), 0);
    const std::vector<DiskEvent> expected = {{DiskEvent::Synced, fileStatus.st_ino},
                                             {DiskEvent::Renamed, fileStatus.st_ino},
                                             {DiskEvent::Synced, folderStatus.st_ino}};
    EXPECT_EQ(diskEvents, expected);
}

// On a full disk or a failing one, a save fails part way. The last save must stay whole, the failure must be told,
// and no draft may be left to take the room that is short.
TEST(AtomicWrite, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoDraft) {
    TemporaryFolder folder;
    const std::filesystem::path file = ToPath(folder.Path()) / "progress.json";
    const std::filesystem::path draft = std::filesystem::path(file) += ToPath(DraftSuffix);
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    constexpr rlim_t Room = 64 << 10;
    const std::string fresh(4 * Room, 'n');
    const struct {
        const char* what;
        void (*fault)();
    } Faults[] = {
        // The system takes some of the bytes and then refuses the rest, as it does when the disk fills up.
        {"a short write",
         [] {
             const rlimit limit{.rlim_cur = Room, .rlim_max = Room};
             std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limit);
         }},
        // Every byte was taken, but the disk could not keep them.
        {"a failing sync", [] { failingFileSyncs = true; }},
    };
    for (const auto& [what, fault] : Faults) {
        SCOPED_TRACE(what);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fault();
            _exit(WriteFileAtomically(file, fresh) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was said to succeed";
        EXPECT_EQ(ReadWholeFile(file, fresh.size()), "old");
        EXPECT_FALSE(std::filesystem::exists(draft));
    }
}

// Only the folder's new entry may be lost to a power cut: the file already holds the new bytes, and the writer is
// told just that, not that the write failed.
TEST(AtomicWrite, TellsAFolderThatCouldNotBeSyncedFromAFailedWrite) {
    TemporaryFolder folder;
    const std::filesystem::path file = ToPath(folder.Path()) / "progress.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    failingFolderSyncs = true;
    const FileWrite written = WriteFileAtomically(file, "new");
    failingFolderSyncs = false;
    EXPECT_FALSE(written);
    EXPECT_EQ(written.outcome, FileWrite::Outcome::NotSynced);
    EXPECT_EQ(SystemReason(written.error), "input/output error");
    EXPECT_EQ(ReadWholeFile(file, 10), "new");
}

// What a player or a tool left at the draft's name is never written through: a FIFO would hold the save until
// something read it, and be handed the bytes when something did; a link would have the save overwrite the file it
// points to, anywhere the player can write, or make the one it names, and then stand in the save's place. The draft
// is a file of the game's own, and the save goes on. The test reads the FIFO without waiting, so that a writer would
// have been handed the bytes rather than held.
TEST(AtomicWrite, WritesNothingThroughWhatStandsWhereTheDraftGoes) {
    TemporaryFolder folder;
    const std::filesystem::path root = ToPath(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(root / "elsewhere" / "theirs.json", "theirs"));
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& draft)> leave;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& draft) { ASSERT_EQ(mkfifo(draft.c_str(), 0600), 0); }},
        {"a link to another file",
         [&](const std::filesystem::path& draft) {
             std::filesystem::create_symlink(root / "elsewhere" / "theirs.json", draft);
         }},
        {"a link to nothing",
         [&](const std::filesystem::path& draft) {
             std::filesystem::create_symlink(root / "elsewhere" / "made.json", draft);
         }},
        {"a draft of its own",
         [](const std::filesystem::path& draft) { ASSERT_TRUE(WriteFileAtomically(draft, "x")); }},
    };
    for (const auto& [what, leave] : cases) {
        SCOPED_TRACE(what);
        const std::filesystem::path file = root / (std::string(what) + ".json");
        const std::filesystem::path draft = std::filesystem::path(file) += ToPath(DraftSuffix);
        ASSERT_TRUE(WriteFileAtomically(file, "old"));
        leave(draft);
        const int reader = std::filesystem::is_fifo(std::filesystem::symlink_status(draft))
                               ? open(draft.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                               : -1;

        EXPECT_TRUE(WriteFileAtomically(file, "progress"));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(ReadWholeFile(file, 10), "progress");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draft)));
        if (reader >= 0) {
            char taken[16];
            EXPECT_LE(read(reader, taken, sizeof taken), 0);
            close(reader);
        }
    }
    EXPECT_EQ(ReadWholeFile(root / "elsewhere" / "theirs.json", 10), "theirs");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(root / "elsewhere" / "made.json")));

    // A folder there may hold anything, and stays: the write fails, and says why.
    const std::filesystem::path file = root / "a folder.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    ASSERT_TRUE(WriteFileAtomically(std::filesystem::path(file) += ".tmp/kept", "kept"));
    const FileWrite written = WriteFileAtomically(file, "progress");
    EXPECT_EQ(written.outcome, FileWrite::Outcome::Failed);
    EXPECT_EQ(SystemReason(written.error), "is a directory");
    EXPECT_EQ(ReadWholeFile(file, 10), "old");
    EXPECT_EQ(ReadWholeFile(std::filesystem::path(file) += ".tmp/kept", 10), "kept");
}

// A link or a second hard link at the name a file is written at last was put there by someone else: the write would
// replace what it points to, anywhere the player can write, or make the file that it names. The write refuses it,
// leaves it and what it leads to as they were, and says why.
TEST(AtomicWrite, RefusesALinkOrASecondNameAtTheFilesOwnName) {
    using std::filesystem::path;
    TemporaryFolder folder;
    const path root = ToPath(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(root / "elsewhere" / "theirs.json", "theirs"));
    const struct {
        const char* what;
        std::function<void(const path& file)> leave;
        const char* reason;
    } cases[] = {
        {"a link to another file",
         [&](const path& file) { std::filesystem::create_symlink(root / "elsewhere" / "theirs.json", file); },
         "it is a symbolic link"},
        {"a link to nothing",
         [&](const path& file) { std::filesystem::create_symlink(root / "elsewhere" / "made.json", file); },
         "it is a symbolic link"},
        {"a hard link to another file",
         [&](const path& file) { std::filesystem::create_hard_link(root / "elsewhere" / "theirs.json", file); },
         "it is a second name of a file that has another"},
    };
    for (const auto& [what, leave, reason] : cases) {
        SCOPED_TRACE(what);
        const path file = root / (std::string(what) + ".json");
        leave(file);
        const std::filesystem::file_type type = std::filesystem::symlink_status(file).type();
        const FileWrite written = WriteFileAtomically(file, "progress");
        EXPECT_EQ(written.outcome, FileWrite::Outcome::Failed);
        EXPECT_EQ(SystemReason(written.error), reason);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path(file) += ToPath(DraftSuffix))));
    }
    EXPECT_EQ(ReadWholeFile(root / "elsewhere" / "theirs.json", 10), "theirs");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(root / "elsewhere" / "made.json")));
}

// As the preferences' writes do, for a player who keeps the file in a synced folder.
TEST(AtomicWrite, ReplacesTheFileThatALinkPointsToWhereToldToFollowIt) {
    TemporaryFolder folder;
    const std::filesystem::path root = ToPath(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(root / "elsewhere" / "real.json", "old"));
    std::filesystem::create_symlink("elsewhere/real.json", root / "link.json");
    std::filesystem::create_symlink("link.json", root / "link to link.json");
    ASSERT_TRUE(WriteFileAtomically(root / "link to link.json", "new", LinkAtName::Followed));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "link to link.json"));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "link.json"));
    EXPECT_EQ(ReadWholeFile(root / "elsewhere" / "real.json", 10), "new");
    // A link to nothing yet gets its file.
    std::filesystem::create_symlink("elsewhere/later.json", root / "dangling.json");
    ASSERT_TRUE(WriteFileAtomically(root / "dangling.json", "made", LinkAtName::Followed));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "dangling.json"));
    EXPECT_EQ(ReadWholeFile(root / "elsewhere" / "later.json", 10), "made");
}

TEST(FolderLock, HasOneHolderAtATimeAndIsFreedWhenItsProcessDies) {
    using enum FolderLock::State;
    TemporaryFolder folder;
    const std::filesystem::path path = ToPath(folder.Path()) / "saves";
    std::filesystem::create_directory(path);
    {
        const FolderLock first(path);
        EXPECT_EQ(first.GetState(), Held);
        EXPECT_EQ(FolderLock(path).GetState(), HeldElsewhere);
    }
    EXPECT_EQ(FolderLock(path).GetState(), Held);
    EXPECT_EQ(FolderLock(path / "missing").GetState(), Unavailable);
    ASSERT_TRUE(WriteFileAtomically(path / "file", "not a folder"));
    EXPECT_EQ(FolderLock(path / "file").GetState(), Unavailable);

    // A process that is killed holding it gets no chance to let go.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FolderLock held(path);
        const char state = held.GetState() == Held ? 'y' : 'n';
        if (write(pipeEnds[1], &state, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(pipeEnds[0], &state, 1), 1);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(FolderLock(path).GetState(), HeldElsewhere);
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_EQ(FolderLock(path).GetState(), Held);
}

// Emptied, or with a folder in a file's place, it stays held; only a folder that takes its place at the path is free.
TEST(FolderLock, IsTheFoldersOwnWhateverIsDoneToItsFiles) {
    using enum FolderLock::State;
    using std::filesystem::path;
    struct Case {
        const char* what;
        std::function<void(const path& folder)> change;
        bool stillHeld;
        FolderLock::State atThePath;
    };
    const Case cases[] = {
        {"emptied",
         [](const path& folder) {
             for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry);
         },
         true, HeldElsewhere},
        {"a folder in a file's place",
         [](const path& folder) {
             std::filesystem::remove(folder / "preferences.json");
             std::filesystem::create_directory(folder / "preferences.json");
         },
         true, HeldElsewhere},
        {"deleted", [](const path& folder) { std::filesystem::remove_all(folder); }, false, Unavailable},
        {"deleted and made again",
         [](const path& folder) {
             std::filesystem::remove_all(folder);
             std::filesystem::create_directory(folder);
         },
         false, Held},
        {"moved away and replaced",
         [](const path& folder) {
             std::filesystem::rename(folder, path(folder) += " moved");
             std::filesystem::create_directory(folder);
         },
         false, Held},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const TemporaryFolder folder;
        const path saves = ToPath(folder.Path()) / "saves";
        ASSERT_TRUE(WriteFileAtomically(saves / "preferences.json", "{}"));
        const FolderLock lock(saves);
        ASSERT_TRUE(lock.HoldsTheFolderAtItsPath());
        each.change(saves);
        EXPECT_EQ(lock.HoldsTheFolderAtItsPath(), each.stillHeld);
        EXPECT_EQ(FolderLock(saves).GetState(), each.atThePath);
    }
}

// Where no folder can be locked, a file in it holds the lock; nothing done to that file lets a second holder in
// without the first one seeing, before its next save, that it holds the folder no more.
TEST(FolderLock, IsHeldByAFileInTheFolderWhereFoldersLockNot) {
    using enum FolderLock::State;
    using std::filesystem::path;
    const FoldersLockNot nfs;
    const struct {
        const char* what;
        std::function<void(const path& folder)> change;
        FolderLock::State atThePath;
    } cases[] = {
        {"left alone", [](const path&) {}, HeldElsewhere},
        {"its file deleted", [](const path& folder) { std::filesystem::remove(folder / "folder.lock"); }, Held},
        {"a folder in its file's place",
         [](const path& folder) {
             std::filesystem::remove(folder / "folder.lock");
             std::filesystem::create_directory(folder / "folder.lock");
         },
         Unavailable},
        {"moved away and replaced",
         [](const path& folder) {
             std::filesystem::rename(folder, path(folder) += " moved");
             std::filesystem::create_directory(folder);
         },
         Held},
    };
    for (const auto& [what, change, atThePath] : cases) {
        SCOPED_TRACE(what);
        const TemporaryFolder folder;
        const path saves = ToPath(folder.Path()) / "saves";
        std::filesystem::create_directory(saves);
        const FolderLock lock(saves);
        ASSERT_EQ(lock.GetState(), Held);
        ASSERT_TRUE(lock.HoldsTheFolderAtItsPath());
        change(saves);
        EXPECT_EQ(lock.HoldsTheFolderAtItsPath(), atThePath == HeldElsewhere);
        EXPECT_EQ(FolderLock(saves).GetState(), atThePath);
    }
}

// There, what stands at the lock file's name keeps the lock from being had, and the warning says so: it is no write
// of the preferences that failed.
TEST(FolderLock, WhereFoldersLockNotNamesWhyItsFileCouldNotBeHad) {
    using std::filesystem::path;
    const FoldersLockNot nfs;
    const struct {
        const char* what;
        std::function<void(const path& lockFile)> leave;
        const char* reason;
    } cases[] = {
        {"a folder", [](const path& lockFile) { std::filesystem::create_directory(lockFile); }, "is a directory"},
        {"a link", [](const path& lockFile) { std::filesystem::create_symlink("elsewhere", lockFile); },
         "it is a symbolic link"},
        {"a second name of another file",
         [](const path& lockFile) {
             ASSERT_TRUE(WriteFileAtomically(path(lockFile) += " of another", ""));
             std::filesystem::create_hard_link(path(lockFile) += " of another", lockFile);
         },
         "it is a second name of a file that has another"},
        {"a FIFO", [](const path& lockFile) { ASSERT_EQ(mkfifo(lockFile.c_str(), 0600), 0); },
         "it is not an ordinary file"},
    };
    for (const auto& [what, leave, reason] : cases) {
        SCOPED_TRACE(what);
        const TemporaryFolder folder;
        const path lockFile = ToPath(folder.Path()) / "folder.lock";
        leave(lockFile);
        const FolderLock lock(ToPath(folder.Path()));
        EXPECT_EQ(lock.GetState(), FolderLock::State::Unavailable);
        EXPECT_EQ(lock.LockFile(), lockFile);
        EXPECT_EQ(lock.LockFileReason(), reason);

        std::vector<std::string> warnings;
        {
            const Log::Listener listener([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
            const Clock clock(true);
            Preferences store(folder.Path());
            Preferences::SaveInt("level", 2);
            Preferences::SaveInt("level", 3);
        }
        const std::vector<std::string> expected = {
            fmt::format("[Preferences] Cannot lock {}, as the file that holds its lock, {}, cannot be had: {}; "
                        "settings and progress will not be kept.",
                        folder.Path(), ToUtf8(lockFile), reason)};
        EXPECT_EQ(warnings, expected);
    }
}

TEST(BoundedRead, KeepsToItsLimitWhateverTheFileClaims) {
    TemporaryFolder folder;
    const std::filesystem::path root = ToPath(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(root / "four", "1234"));
    ASSERT_TRUE(WriteFileAtomically(root / "empty", ""));
    // A sparse file claims far more than any memory could hold, and costs nothing on disk.
    ASSERT_TRUE(WriteFileAtomically(root / "sparse", ""));
    std::filesystem::resize_file(root / "sparse", std::uintmax_t{200} << 30);
    ASSERT_TRUE(WriteFileAtomically(root / "file", "a file where a folder should be"));
    std::filesystem::create_directory(root / "folder");

    using enum FileReadFailure;
    const struct {
        std::filesystem::path path;
        std::uintmax_t limit;
        FileReadFailure failure;
        std::string_view bytes;
    } Cases[] = {
        {root / "four", 4, None, "1234"},
        {root / "four", 3, TooLarge, ""},
        {root / "four", 0, TooLarge, ""},
        {root / "empty", 0, None, ""},
        {root / "sparse", std::uintmax_t{1} << 20, TooLarge, ""},
        // A device claims no size and never ends.
        {"/dev/zero", std::uintmax_t{1} << 20, Unreadable, ""},
        {root / "absent", 10, Missing, ""},
        {root / "file" / "below", 10, Missing, ""},
        {root / "folder", 10, Unreadable, ""},
    };
    for (const auto& [path, limit, failure, bytes] : Cases) {
        SCOPED_TRACE(path.string() + " within " + std::to_string(limit));
        const FileRead read = ReadFileWithin(path, limit);
        EXPECT_EQ(read.failure, failure);
        EXPECT_EQ(read.bytes, bytes);
        EXPECT_EQ(ReadWholeFile(path, limit).has_value(), failure == None);
        // In pieces, as a file too large to hold is read: the same bytes, and never past the limit.
        std::string pieces;
        const bool whole = ReadFileInPieces(path, limit, [&](std::string_view piece) {
            pieces += piece;
            return true;
        });
        EXPECT_EQ(whole, failure == None);
        EXPECT_LE(pieces.size(), limit);
        if (whole) {
            EXPECT_EQ(pieces, bytes);
        }
    }
    EXPECT_FALSE(ReadFileInPieces(root / "four", 4, [](std::string_view) { return false; })) << "a refused piece";
}

// Opening a FIFO waits until something writes to it, which a player's pipe or a careless tool may never do. Each
// reader is handed a FIFO of its own, as each would be fed.
TEST(BoundedRead, RefusesAFifoWithoutWaitingForAWriter) {
    using Reader = std::function<std::optional<std::string>(const std::filesystem::path&)>;
    const Reader readers[] = {
        [](const std::filesystem::path& path) { return ReadWholeFile(path, 10); },
        [](const std::filesystem::path& path) {
            std::string pieces;
            const bool read = ReadFileInPieces(path, 10, [&](std::string_view piece) {
                pieces += piece;
                return true;
            });
            return read ? std::optional(pieces) : std::nullopt;
        },
        [](const std::filesystem::path& path) {
            return ReadableFile(path) ? std::optional<std::string>("") : std::nullopt;
        },
    };
    TemporaryFolder folder;
    for (std::size_t reader = 0; reader < std::size(readers); ++reader) {
        SCOPED_TRACE(reader);
        const std::filesystem::path path = ToPath(folder.Path()) / std::to_string(reader);
        const FedFifo fifo(path, "{}");
        EXPECT_EQ(readers[reader](path), std::nullopt);
    }
    const std::filesystem::path path = ToPath(folder.Path()) / "told";
    const FedFifo fifo(path, "{}");
    const FileRead read = ReadFileWithin(path, 10);
    EXPECT_EQ(read.failure, FileReadFailure::Unreadable);
    EXPECT_EQ(read.Reason(), "it is not an ordinary file");
}

TEST(BoundedRead, TellsWhyAFileCouldNotBeRead) {
    EXPECT_EQ((FileRead{.failure = FileReadFailure::Unreadable, .systemError = EACCES}).Reason(), "permission denied");
    EXPECT_EQ((FileRead{.failure = FileReadFailure::Unreadable, .systemError = EIO}).Reason(), "input/output error");
    EXPECT_EQ((FileRead{.failure = FileReadFailure::Unreadable, .systemError = EMFILE}).Reason(),
              "too many open files");
    TemporaryFolder folder;
    EXPECT_EQ(ReadFileWithin(ToPath(folder.Path()), 10).systemError, EISDIR);
}

} // namespace
} // namespace Wexmoral
