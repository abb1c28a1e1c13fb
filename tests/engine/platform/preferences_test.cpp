#include "engine/platform/preferences.h"

#include <csignal>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/math/random.h"
#include "engine/platform/files.h"
#include "engine/platform/folder_lock.h"
#include "engine/scene/clock.h"
#include "support/as_nobody.h"
#include "support/engine_test.h"
#include "support/fed_fifo.h"

namespace Wexmoral {
namespace {

class StoredPreferences : public EngineTest {
protected:
    StoredPreferences() {
        options.dataFolder = folder.Path() + "/saves";
        RestartEngine();
    }
    ~StoredPreferences() override { engine.reset(); }

    TemporaryFolder folder;
};

TEST_F(StoredPreferences, KeepTheirTypesOverARestart) {
    Preferences::SetInt("int", -3);
    Preferences::SetFloat("whole float", 1);
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetString("text", "语言 \"x\"");
    RestartEngine();

    EXPECT_EQ(Preferences::GetInt("int"), -3);
    EXPECT_EQ(Preferences::GetFloat("whole float"), 1);
    EXPECT_EQ(Preferences::GetInt("whole float", 7), 7);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString("text"), "语言 \"x\"");
    EXPECT_FALSE(Preferences::Has("absent"));
}

TEST_F(StoredPreferences, AreWrittenOnlyWhenSomethingChanged) {
    Preferences::SetInt("key", 1);
    Preferences::Save();
    ASSERT_TRUE(std::filesystem::remove(Preferences::FilePath()));
    Preferences::SetInt("key", 1);
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath()));
}

TEST_F(StoredPreferences, UnderARealClockTheLastSavesReachTheFileByTheEnd) {
    options.virtualClock = false;
    options.soundDevice = false;
    RestartEngine();
    for (int value = 1; value <= 20; ++value) {
        Preferences::SetInt("key", value);
        Preferences::Save();
    }
    Preferences::SetInt("unsaved", 1);
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("key"), 20);
    EXPECT_EQ(Preferences::GetInt("unsaved"), 1);
}

TEST_F(StoredPreferences, DamagedFilesAreSetAsideAndNeverOverwritten) {
    const std::string path = Preferences::FilePath();
    for (const auto& [damage, keptAs] : {std::pair{"{\"key\": 1", ".damaged"}, {"[1]", ".damaged-2"}}) {
        ASSERT_TRUE(WriteFileAtomically(path, damage));
        RestartEngine();
        EXPECT_FALSE(Preferences::Has("key"));
        EXPECT_EQ(Preferences::DamagedFileKeptAs(), path + keptAs);
        Preferences::SetInt("key", 2);
        Preferences::Save();
    }
    EXPECT_EQ(ReadWholeFile(path + ".damaged", LargestTestFile), "{\"key\": 1");
    EXPECT_EQ(ReadWholeFile(path + ".damaged-2", LargestTestFile), "[1]");
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("key"), 2);
    EXPECT_EQ(Preferences::DamagedFileKeptAs(), "");
}

TEST_F(StoredPreferences, AFileFarLargerThanAnyRealOneIsSetAsideUnread) {
    const std::string path = Preferences::FilePath();
    // Sparse, so that it takes no room on disk: read whole, it would not fit in memory.
    constexpr std::uintmax_t Huge = std::uintmax_t{200} << 30;
    ASSERT_TRUE(WriteFileAtomically(path, "{}"));
    std::filesystem::resize_file(path, Huge);
    RestartEngine();
    EXPECT_EQ(TakeLogged("is damaged (it is far larger than such a file can be)"), 1);
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), Huge);
    Preferences::SaveInt("key", 1);
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("key"), 1);
}

bool MakeZeroDevice(const std::string& path) {
    if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) return false;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        std::filesystem::remove(path);
        return false;
    }
    close(descriptor);
    return true;
}

// Something is there, and the system will not give its bytes: a folder, or what is no file at all, such as a FIFO,
// whose opening would wait for a writer, or a device, which never ends.
TEST_F(StoredPreferences, WhatCannotBeReadIsLeftAloneAndNeverOverwritten) {
    const std::string path = Preferences::FilePath();
    for (const std::string_view kind : {"folder", "fifo", "device"}) {
        SCOPED_TRACE(kind);
        engine.reset();
        std::filesystem::remove_all(path);
        std::optional<FedFifo> fifo;
        if (kind == "folder") {
            ASSERT_TRUE(WriteFileAtomically(path + "/progress", "kept"));
        }
        if (kind == "fifo") fifo.emplace(path, R"({"key": 5})");
        // A zero device of its own: a link to the system's would have it replaced by any save that a fault let
        // through. Without the rights to make one, or on a file system that keeps devices shut, there is none.
        if (kind == "device" && !MakeZeroDevice(path)) continue;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path).type();

        RestartEngine();
        EXPECT_EQ(TakeLogged("Cannot read " + path + ": " +
                             (kind == "folder" ? "is a directory" : "it is not an ordinary file")),
                  1);
        Preferences::SaveInt("key", 1);
        EXPECT_EQ(Preferences::GetInt("key"), 1);
        RestartEngine();
        EXPECT_EQ(TakeLogged("Cannot read"), 1);
        EXPECT_FALSE(Preferences::Has("key"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        if (kind == "folder") {
            EXPECT_EQ(ReadWholeFile(path + "/progress", LargestTestFile), "kept");
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    }
}

// A folder with a saved game of progress 6 in it, the file and the folder given these permissions.
struct SavedProgress {
    static constexpr std::string_view Contents = R"({"progress": 6})";

    SavedProgress(std::filesystem::perms filePermissions, std::filesystem::perms folderPermissions)
        : path(folder.Path() + "/" + std::string(Preferences::FileName)) {
        EXPECT_TRUE(WriteFileAtomically(path, Contents));
        std::filesystem::permissions(path, filePermissions);
        std::filesystem::permissions(folder.Path(), folderPermissions);
    }

    TemporaryFolder folder;
    std::string path;
};

// Refused permission is the common case of a file that cannot be read. Root reads anything, so the store is opened by
// a process that has given up its rights.
TEST(UnreadablePreferences, AreLeftAloneEvenInAWritableFolder) {
    using std::filesystem::perms;
    const SavedProgress saved(perms::owner_write, perms::all);
    const std::string& path = saved.path;
    EXPECT_EQ(ExitCodeAsNobody([&] {
                  const Clock clock(true);
                  Preferences store(saved.folder.Path());
                  Preferences::SaveInt("progress", 1);
                  return Preferences::GetInt("progress") == 1 ? 0 : 3;
              }),
              0);
    std::filesystem::permissions(path, perms::owner_all);
    EXPECT_EQ(ReadWholeFile(path, LargestTestFile), SavedProgress::Contents);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// A read-only folder, as on a locked-down machine or a full disk remounted read-only, keeps the save that is there.
// The home page must say from the start that nothing will be kept, not only once a level's progress fails to save.
TEST(PreferencesInAReadOnlyFolder, AreReadAndSaidNotToBeKeptFromTheStart) {
    using std::filesystem::perms;
    const SavedProgress saved(
        perms::all, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
    const std::string& path = saved.path;
    EXPECT_EQ(ExitCodeAsNobody([&] {
                  int warnings = 0;
                  const Log::Listener listener(
                      [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
                  const Clock clock(true);
                  Preferences store(saved.folder.Path());
                  if (Preferences::GetInt("progress") != 6) return 3;
                  if (Preferences::KeepsValues()) return 4;
                  Preferences::SaveInt("progress", 7);
                  if (Preferences::KeepsValues() || Preferences::GetInt("progress") != 7) return 5;
                  return warnings == 1 ? 0 : 6;
              }),
              0);
    EXPECT_EQ(ReadWholeFile(path, LargestTestFile), SavedProgress::Contents);
    EXPECT_FALSE(std::filesystem::exists(path + std::string(DraftSuffix)));
}

// The draft goes beside the file that the link points to, where every name is the player's: no file of theirs is
// removed or written, whatever its name, and no draft stays.
TEST_F(StoredPreferences, AreWrittenThroughALinkToTheirFile) {
    const std::string path = Preferences::FilePath();
    const std::filesystem::path synced = ToPath(folder.Path()) / "synced";
    engine.reset();
    ASSERT_TRUE(WriteFileAtomically(synced / "preferences.json", R"({"level": 5})"));
    ASSERT_TRUE(WriteFileAtomically(synced / "preferences.json.tmp", "the player's"));
    std::filesystem::create_directories(options.dataFolder);
    std::filesystem::create_symlink("../synced/preferences.json", path);
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("level"), 5);
    Preferences::SaveInt("level", 6);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("level"), 6);
    EXPECT_EQ(ReadWholeFile(synced / "preferences.json.tmp", LargestTestFile), "the player's");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(synced))
        names.push_back(ToUtf8(entry.path().filename()));
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"preferences.json", "preferences.json.tmp"}));
}

// What stands in the draft's way is the draft's fault, not the file's, and the warning names it.
TEST_F(StoredPreferences, AFolderAtTheDraftsNameIsNamedAsWhatCannotBeWritten) {
    const std::string path = Preferences::FilePath();
    const std::string draft = path + std::string(DraftSuffix);
    ASSERT_TRUE(WriteFileAtomically(ToPath(draft) / "kept", "kept"));
    Preferences::SaveInt("level", 2);
    EXPECT_FALSE(Preferences::KeepsValues());
    EXPECT_EQ(TakeLogged(fmt::format("[Preferences] Cannot make {}, the draft of {}: is a directory; settings and "
                                     "progress will not be kept.",
                                     draft, path)),
              1);
    EXPECT_EQ(ReadWholeFile(ToPath(draft) / "kept", LargestTestFile), "kept");
}

// The link at the store's name is the player's and has one name; what refuses the write is the file that it points
// to, which shares its bytes with another name, and the warning names that file.
TEST_F(StoredPreferences, ASecondNameOfTheFileThatALinkPointsToIsNamedAsWhatCannotBeWritten) {
    const std::string path = Preferences::FilePath();
    const std::filesystem::path synced = ToPath(folder.Path()) / "synced" / "preferences.json";
    engine.reset();
    ASSERT_TRUE(WriteFileAtomically(synced, R"({"level": 5})"));
    std::filesystem::create_hard_link(synced, std::filesystem::path(synced) += " backup");
    std::filesystem::create_directories(options.dataFolder);
    std::filesystem::create_symlink(synced, path);
    RestartEngine();
    Preferences::SaveInt("level", 6);
    EXPECT_FALSE(Preferences::KeepsValues());
    EXPECT_EQ(TakeLogged(fmt::format("[Preferences] Cannot write {}: it is a second name of a file that has another; "
                                     "settings and progress will not be kept.",
                                     ToUtf8(synced))),
              1);
    EXPECT_EQ(ReadWholeFile(synced, LargestTestFile), R"({"level": 5})");
}

// Each save writes the whole store, so two copies on one folder would each undo the other's progress.
TEST(PreferencesOfTwoCopies, AreKeptOnlyByTheCopyThatOwnsTheFolder) {
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/" + std::string(Preferences::FileName);
    ASSERT_TRUE(WriteFileAtomically(path, R"({"level": 5})"));
    int toFirst[2], fromFirst[2];
    ASSERT_EQ(pipe(toFirst), 0);
    ASSERT_EQ(pipe(fromFirst), 0);
    const auto signal = [](int end) { return write(end, "!", 1) == 1; };
    const auto await = [](int end) {
        char mark = 0;
        return read(end, &mark, 1) == 1;
    };

    // The first copy starts, and wins a level once the second has started too.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const Clock clock(true);
        Preferences store(folder.Path());
        if (!signal(fromFirst[1]) || !await(toFirst[0])) _exit(1);
        Preferences::SaveInt("level", 6);
        _exit(signal(fromFirst[1]) ? 0 : 1);
    }
    ASSERT_TRUE(await(fromFirst[0]));
    std::vector<std::string> warnings;
    {
        const Log::Listener listener([&](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
        const Clock clock(true);
        Preferences store(folder.Path());
        EXPECT_EQ(Preferences::GetInt("level"), 5);
        EXPECT_FALSE(Preferences::KeepsValues());
        EXPECT_TRUE(Preferences::IsFolderOwnedElsewhere());
        ASSERT_TRUE(signal(toFirst[1]) && await(fromFirst[0]));
        // The second moves the music slider, and plays on with it.
        Preferences::SetFloat("music", 0.5f);
        Preferences::Save();
        EXPECT_EQ(Preferences::GetFloat("music"), 0.5f);
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const int end : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]}) close(end);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Another copy of the game is running on " + folder.Path()), std::string::npos);
    const Clock clock(true);
    Preferences store(folder.Path());
    EXPECT_EQ(Preferences::GetInt("level"), 6);
    EXPECT_FALSE(Preferences::Has("music"));
}

/// A copy of the game in a process of its own, without root's rights so that another user's files are foreign to it,
/// with its store on a data folder under a virtual clock. It saves a level when told, and answers with what its store
/// says then.
class CopyOfTheGame {
public:
    struct Status {
        bool keeps = false, ownedElsewhere = false;
        bool operator==(const Status&) const = default;
    };
    static constexpr Status Keeps{true, false}, OwnedElsewhere{false, true};

    explicit CopyOfTheGame(const std::string& dataFolder) {
        EXPECT_EQ(pipe(toCopy), 0);
        EXPECT_EQ(pipe(fromCopy), 0);
        process = fork();
        if (process == 0) _exit(ExitCodeAsNobody([&] { return Play(dataFolder); }));
        // A copy that dies then ends what this reads.
        close(std::exchange(toCopy[0], -1));
        close(std::exchange(fromCopy[1], -1));
        started = Receive();
    }
    ~CopyOfTheGame() {
        constexpr int Quit = -1;
        EXPECT_EQ(write(toCopy[1], &Quit, sizeof Quit), static_cast<ssize_t>(sizeof Quit));
        int status = 0;
        EXPECT_EQ(waitpid(process, &status, 0), process);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        close(toCopy[1]);
        close(fromCopy[0]);
    }
    CopyOfTheGame(const CopyOfTheGame&) = delete;
    CopyOfTheGame& operator=(const CopyOfTheGame&) = delete;

    /// What its store said once it had started.
    Status Started() const { return started; }
    Status SaveLevel(int level) {
        EXPECT_EQ(write(toCopy[1], &level, sizeof level), static_cast<ssize_t>(sizeof level));
        return Receive();
    }

private:
    int Play(const std::string& dataFolder) {
        const Log::Listener quiet([](LogLevel, std::string_view) {});
        const Clock clock(true);
        Preferences store(dataFolder);
        if (!Report()) return 1;
        for (int level = 0; read(toCopy[0], &level, sizeof level) == sizeof level && level >= 0;) {
            Preferences::SaveInt("level", level);
            if (!Report()) return 1;
        }
        return 0;
    }
    bool Report() const {
        const char status = static_cast<char>(Preferences::KeepsValues() | Preferences::IsFolderOwnedElsewhere() << 1);
        return write(fromCopy[1], &status, 1) == 1;
    }
    Status Receive() const {
        char status = 0;
        EXPECT_EQ(read(fromCopy[0], &status, 1), 1) << "the copy ended";
        return {.keeps = (status & 1) != 0, .ownedElsewhere = (status & 2) != 0};
    }

    int toCopy[2]{-1, -1}, fromCopy[2]{-1, -1};
    pid_t process = -1;
    Status started;
};

void PrintTo(const CopyOfTheGame::Status& status, std::ostream* out) {
    *out << (status.keeps ? "keeps" : "keeps nothing") << (status.ownedElsewhere ? ", owned elsewhere" : "");
}

/// A folder for copies of the game that have given up root's rights, with their data folder in it.
struct SharedFolder {
    SharedFolder() { std::filesystem::permissions(folder.Path(), std::filesystem::perms::all); }

    /// Reads what the copies left, once they are gone.
    int SavedLevel() const {
        const Log::Listener quiet([](LogLevel, std::string_view) {});
        const Clock clock(true);
        const Preferences store(dataFolder);
        return Preferences::GetInt("level", -1);
    }

    TemporaryFolder folder;
    std::string dataFolder = folder.Path() + "/saves";
};

// A file in the data folder can be deleted by a cleaner, a sync tool or a tidy player, replaced, or left behind by
// another user (after one run as root, say), so nothing done to one may let a second copy in. Here it is done to the
// file that held the lock before the folder itself did.
TEST(PreferencesOfTwoCopies, StayTheFirstOnesWhateverIsDoneToTheFilesInTheFolder) {
    using std::filesystem::path;
    struct Case {
        const char* what;
        std::function<void(const path&lockFile)> beforeTheFirst, whileTheFirstPlays;
    };
    const auto nothing = [](const path&) {};
    const Case cases[] = {
        {"every file but the save deleted", nothing,
         [](const path& lockFile) {
             for (const auto& entry : std::filesystem::directory_iterator(lockFile.parent_path())) {
                 if (entry.path().filename() != Preferences::FileName) std::filesystem::remove_all(entry.path());
             }
         }},
        {"a folder in a file's place", nothing,
         [](const path& lockFile) {
             std::filesystem::remove_all(lockFile);
             std::filesystem::create_directory(lockFile);
         }},
        {"a read-only file of another user",
         [](const path& lockFile) {
             std::filesystem::create_directory(lockFile.parent_path());
             std::filesystem::permissions(lockFile.parent_path(), std::filesystem::perms::all);
             EXPECT_TRUE(WriteFileAtomically(lockFile, ""));
             std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
         },
         nothing},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const SharedFolder shared;
        const path lockFile = ToPath(shared.dataFolder) / "preferences.lock";
        each.beforeTheFirst(lockFile);
        {
            CopyOfTheGame first(shared.dataFolder);
            EXPECT_EQ(first.Started(), CopyOfTheGame::Keeps);
            EXPECT_EQ(first.SaveLevel(5), CopyOfTheGame::Keeps);
            each.whileTheFirstPlays(lockFile);
            CopyOfTheGame second(shared.dataFolder);
            EXPECT_EQ(second.Started(), CopyOfTheGame::OwnedElsewhere);
            EXPECT_EQ(first.SaveLevel(6), CopyOfTheGame::Keeps);
            EXPECT_EQ(second.SaveLevel(9), CopyOfTheGame::OwnedElsewhere);
        }
        EXPECT_EQ(shared.SavedLevel(), 6);
    }
}

// The data folder itself may go, or be replaced, while a copy plays. Whichever copy locks the new one first owns it,
// and the other keeps nothing from then on, and says so.
TEST(PreferencesOfTwoCopies, ShareNoFolderThatReplacesTheFirstOnes) {
    {
        SCOPED_TRACE("deleted, and made again by the first's next save");
        const SharedFolder shared;
        {
            CopyOfTheGame first(shared.dataFolder);
            EXPECT_EQ(first.SaveLevel(5), CopyOfTheGame::Keeps);
            std::filesystem::remove_all(shared.dataFolder);
            EXPECT_EQ(first.SaveLevel(6), CopyOfTheGame::Keeps);
            const CopyOfTheGame second(shared.dataFolder);
            EXPECT_EQ(second.Started(), CopyOfTheGame::OwnedElsewhere);
            EXPECT_EQ(first.SaveLevel(7), CopyOfTheGame::Keeps);
        }
        EXPECT_EQ(shared.SavedLevel(), 7);
    }
    {
        SCOPED_TRACE("moved away, and made again by a second copy");
        const SharedFolder shared;
        {
            CopyOfTheGame first(shared.dataFolder);
            EXPECT_EQ(first.SaveLevel(5), CopyOfTheGame::Keeps);
            std::filesystem::rename(shared.dataFolder, shared.folder.Path() + "/moved");
            std::optional<CopyOfTheGame> second(std::in_place, shared.dataFolder);
            EXPECT_EQ(second->Started(), CopyOfTheGame::Keeps);
            EXPECT_EQ(first.SaveLevel(6), CopyOfTheGame::OwnedElsewhere);
            EXPECT_EQ(second->SaveLevel(9), CopyOfTheGame::Keeps);
            // Even once the second is gone: the first's values are older than those it left.
            second.reset();
            EXPECT_EQ(first.SaveLevel(8), CopyOfTheGame::OwnedElsewhere);
        }
        EXPECT_EQ(shared.SavedLevel(), 9);
    }
}

// The home page tells the player when settings and progress will not be kept, and why.
TEST(PreferencesThatCannotBeKept, SaySoAndWhetherAnotherCopyOwnsTheFolder) {
    struct Case {
        const char* what;
        /// Readies the data folder, and gives what the store is to be opened on.
        std::function<std::string(const std::string& folder)> prepare;
        bool keeps, ownedElsewhere;
    };
    std::optional<FolderLock> otherCopy;
    const Case cases[] = {
        {"a folder of its own", [](const std::string& folder) { return folder; }, true, false},
        {"no data folder", [](const std::string&) { return std::string(); }, false, false},
        {"a folder in the file's place",
         [](const std::string& folder) {
             std::filesystem::create_directories(folder + "/" + std::string(Preferences::FileName));
             return folder;
         },
         false, false},
        {"a file in the folder's place",
         [](const std::string& folder) {
             EXPECT_TRUE(WriteFileAtomically(folder + "/saves", "not a folder"));
             return folder + "/saves";
         },
         false, false},
        {"another copy on the folder",
         [&](const std::string& folder) {
             otherCopy.emplace(ToPath(folder));
             EXPECT_EQ(otherCopy->GetState(), FolderLock::State::Held);
             return folder;
         },
         false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const TemporaryFolder folder;
        const std::string dataFolder = each.prepare(folder.Path());
        const Log::Listener quiet([](LogLevel, std::string_view) {});
        const Clock clock(true);
        {
            Preferences store(dataFolder);
            EXPECT_EQ(Preferences::KeepsValues(), each.keeps);
            EXPECT_EQ(Preferences::IsFolderOwnedElsewhere(), each.ownedElsewhere);
            // A change saved, or refused, leaves the answer as it was.
            Preferences::SaveInt("level", 2);
            EXPECT_EQ(Preferences::KeepsValues(), each.keeps);
        }
        otherCopy.reset();
    }
}

TEST_F(StoredPreferences, AreNoLongerKeptOnceAWriteFailsAndAgainOnceOneSucceeds) {
    Preferences::SaveInt("level", 1);
    ASSERT_TRUE(Preferences::KeepsValues());
    std::filesystem::remove_all(options.dataFolder);
    ASSERT_TRUE(WriteFileAtomically(options.dataFolder, "a file where the folder was"));
    Preferences::SaveInt("level", 2);
    EXPECT_FALSE(Preferences::KeepsValues());
    EXPECT_EQ(TakeLogged("Cannot write"), 1);
    std::filesystem::remove(options.dataFolder);
    Preferences::SaveInt("level", 3);
    EXPECT_TRUE(Preferences::KeepsValues());
    EXPECT_FALSE(Preferences::IsFolderOwnedElsewhere());
}

// Among them one nested deeper than any JSON the game reads, which it skips unread.
TEST_F(StoredPreferences, AnEntryOfAnotherKindIsDroppedAndTheRestKept) {
    const std::string path = Preferences::FilePath();
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    ASSERT_TRUE(WriteFileAtomically(
        path, R"({"progress": 9, "bloom": true, "list": [1], "deep": )" + deep + R"(, "name": "x"})"));
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("progress"), 9);
    EXPECT_EQ(Preferences::GetString("name"), "x");
    for (const std::string_view key : {"bloom", "list", "deep"}) {
        EXPECT_FALSE(Preferences::Has(key));
        EXPECT_EQ(TakeLogged(fmt::format("Ignoring '{}': a preference holds a number or a text", key)), 1) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(StoredPreferences, AnUnwritableFolderWarnsOnceAndPlaysOn) {
    engine.reset();
    std::filesystem::remove_all(options.dataFolder);
    ASSERT_TRUE(WriteFileAtomically(options.dataFolder, "a file where the folder should be"));
    RestartEngine();
    for (int value : {1, 2}) {
        Preferences::SetInt("key", value);
        Preferences::Save();
    }
    EXPECT_EQ(Preferences::GetInt("key"), 2);
    EXPECT_EQ(TakeLogged("Cannot write"), 1);
}

/// Saves a growing counter, with a long text that makes each write take a while, and reports each value once its
/// save has returned. Never returns.
[[noreturn]] void SaveCountsForever(const std::string& folder, bool virtualClock, int report) {
    const Clock clock(virtualClock);
    Preferences store(folder);
    const std::string padding(64 * 1024, 'x');
    for (int count = Preferences::GetInt("count") + 1;; ++count) {
        Preferences::SetString("padding", padding + std::to_string(count));
        Preferences::SetInt("count", count);
        Preferences::Save();
        if (write(report, &count, sizeof count) != sizeof count) _exit(1);
    }
}

/// Whether the clock is virtual.
class PreferencesKilledWhileSaving : public ::testing::TestWithParam<bool> {};

// A player may pull the plug at any moment. The file must always read back and never go back; under a virtual clock,
// where a save is on disk when it returns, whatever a save had finished must be there on the next start too.
TEST_P(PreferencesKilledWhileSaving, NeverLoseTheFileOrGoBack) {
    constexpr int Kills = 200;
    const bool virtualClock = GetParam();
    TemporaryFolder folder;
    RandomStream random(7);
    int lastSurvived = 0;
    for (int round = 0; round < Kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveCountsForever(folder.Path(), virtualClock, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Let it save a few times, then kill it somewhere in the middle of the next ones.
        int lastReported = 0;
        const int reports = random.Int(1, 4);
        for (int i = 0, count = 0; i < reports && read(pipeEnds[0], &count, sizeof count) == sizeof count; ++i)
            lastReported = std::max(lastReported, count);
        usleep(static_cast<useconds_t>(random.Int(0, 3000)));
        kill(child, SIGKILL);
        for (int count = 0; read(pipeEnds[0], &count, sizeof count) == sizeof count;)
            lastReported = std::max(lastReported, count);
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        const std::string path = folder.Path() + "/" + std::string(Preferences::FileName);
        ASSERT_FALSE(std::filesystem::exists(path + ".damaged")) << "after kill " << round;
        const Clock clock(true);
        Preferences store(folder.Path());
        const int survived = Preferences::GetInt("count");
        ASSERT_GE(survived, lastSurvived) << "after kill " << round;
        if (virtualClock) {
            ASSERT_GE(survived, lastReported) << "after kill " << round;
        }
        lastSurvived = survived;
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, PreferencesKilledWhileSaving, ::testing::Values(true, false),
                         [](const auto& clock) { return clock.param ? "Virtual" : "Real"; });

} // namespace
} // namespace Wexmoral
