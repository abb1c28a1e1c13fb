#include "engine/base/log.h"

#include <csignal>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/temporary_folder.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

// The log's file is where a player who was told of a failure looks, so it is the game's own from its first line,
// and no flood of messages fills the disk with it.
TEST(LogFile, StartsEmptyHoldsEveryMessageAndStopsAtItsLimit) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/Quenbrisk.log";
    ASSERT_TRUE(WriteFileAtomically(ToPath(path), "an older start's log"));
    ASSERT_EQ(Log::KeepInFile(path), Log::FileKept::Yes);
    EXPECT_EQ(Log::FilePath(), path);
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Info("[Test] one");
    Log::Warning("[Test] two");
    EXPECT_EQ(ReadWholeFile(ToPath(path), LargestTestFile), "[Test] one\nwarning: [Test] two\n");

    const std::string line = "[Test] " + std::string(1000, 'x');
    for (long written = 0; written <= Log::MaxFileBytes; written += static_cast<long>(line.size()))
        Log::Info("{}", line);
    Log::SetConsoleLevel(LogLevel::Info);
    const std::string kept = ReadWholeFile(ToPath(path), LargestTestFile).value();
    EXPECT_LE(std::ssize(kept), Log::MaxFileBytes);
    EXPECT_TRUE(kept.ends_with("[Log] The log is full: later messages go only to the standard error output.\n"));
    // Nothing said from now on is there, so the file is no longer named as where it is.
    EXPECT_EQ(Log::FilePath(), "");
}

// A full disk, as a limit on the size of what the process writes gives it.
TEST(LogFile, IsNoLongerNamedOnceAWriteFails) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/Quenbrisk.log";
    ASSERT_EQ(Log::KeepInFile(path), Log::FileKept::Yes);
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limits;
    small.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Info("[Test] fits");
    EXPECT_EQ(Log::FilePath(), path);
    Log::Info("[Test] {}", std::string(100, 'x'));
    Log::Info("[Test] after");
    Log::SetConsoleLevel(LogLevel::Info);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limits), 0);
    std::signal(SIGXFSZ, ignored);
    EXPECT_EQ(Log::FilePath(), "");
    EXPECT_TRUE(ReadWholeFile(ToPath(path), LargestTestFile).value().starts_with("[Test] fits\n"));
}

// A hard link shares its file, wherever that lies: emptying it and writing the log there would reach a file that is
// no log at all.
TEST(LogFile, IsNoneWhereALinkOrAPipeStandsAtItsName) {
    const TemporaryFolder folder;
    const std::string target = folder.Path() + "/elsewhere", link = folder.Path() + "/linked.log",
                      hardLink = folder.Path() + "/hard.log", pipe = folder.Path() + "/pipe.log";
    ASSERT_TRUE(WriteFileAtomically(ToPath(target), "kept"));
    std::filesystem::create_symlink(target, link);
    std::filesystem::create_hard_link(target, hardLink);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {link, hardLink, pipe, folder.Path()}) {
        EXPECT_EQ(Log::KeepInFile(path), Log::FileKept::Unwritable) << path;
        EXPECT_EQ(Log::FilePath(), "");
    }
    EXPECT_EQ(ReadWholeFile(ToPath(target), LargestTestFile), "kept");
}

// A second copy of the game on the same folder: the first's log stays whole, and grows on.
TEST(LogFile, IsNotEmptiedWhileAnotherProcessKeepsItsLogThere) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/Quenbrisk.log";
    ASSERT_EQ(Log::KeepInFile(path), Log::FileKept::Yes);
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Info("[Test] the first copy's");
    // Another open of the file locks as another process would.
    const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), -1);
    ASSERT_EQ(Log::KeepInFile(""), Log::FileKept::Unwritable);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(Log::KeepInFile(path), Log::FileKept::HeldElsewhere);
    EXPECT_EQ(Log::FilePath(), "");
    Log::Info("[Test] the second copy's");
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(ReadWholeFile(ToPath(path), LargestTestFile), "[Test] the first copy's\n");
    close(other);
    EXPECT_EQ(Log::KeepInFile(path), Log::FileKept::Yes);
    ASSERT_EQ(Log::KeepInFile(""), Log::FileKept::Unwritable);
}

// The loaders, the decoding thread and the disk writer log as the frame does: every message reaches the file and the
// listeners whole, each on a line of its own.
TEST(LogFile, TakesMessagesFromSeveralThreadsAtOnce) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/Quenbrisk.log";
    ASSERT_EQ(Log::KeepInFile(path), Log::FileKept::Yes);
    constexpr int Threads = 4, Each = 200;
    std::atomic<int> heard = 0;
    {
        const Log::Listener listener([&](LogLevel, std::string_view message) {
            if (message.starts_with("[Test]")) ++heard;
        });
        Log::SetConsoleLevel(LogLevel::Error);
        std::vector<std::jthread> writers;
        for (int thread = 0; thread < Threads; ++thread) {
            writers.emplace_back([thread] {
                for (int i = 0; i < Each; ++i) Log::Info("[Test] thread {} message {}", thread, i);
            });
        }
        writers.clear();
        Log::SetConsoleLevel(LogLevel::Info);
    }
    EXPECT_EQ(heard, Threads * Each);
    const std::string kept = ReadWholeFile(ToPath(path), LargestTestFile).value();
    std::vector<int> next(Threads, 0);
    std::istringstream lines(kept);
    for (std::string line; std::getline(lines, line);) {
        int thread = -1, message = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[Test] thread %d message %d", &thread, &message), 2) << line;
        ASSERT_TRUE(thread >= 0 && thread < Threads);
        EXPECT_EQ(message, next[thread]++) << "thread " << thread;
    }
    EXPECT_EQ(next, std::vector<int>(Threads, Each));
    ASSERT_EQ(Log::KeepInFile(""), Log::FileKept::Unwritable);
}

} // namespace
} // namespace Wexmoral
