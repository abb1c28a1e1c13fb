#include "engine/base/log.h"

#include <sys/stat.h>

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
    ASSERT_TRUE(Log::KeepInFile(path));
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
    ASSERT_FALSE(Log::KeepInFile(""));
    EXPECT_EQ(Log::FilePath(), "");
}

TEST(LogFile, IsNoneWhereALinkOrAPipeStandsAtItsName) {
    const TemporaryFolder folder;
    const std::string target = folder.Path() + "/elsewhere", link = folder.Path() + "/linked.log",
                      pipe = folder.Path() + "/pipe.log";
    ASSERT_TRUE(WriteFileAtomically(ToPath(target), "kept"));
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {link, pipe, folder.Path()}) {
        EXPECT_FALSE(Log::KeepInFile(path)) << path;
        EXPECT_EQ(Log::FilePath(), "");
    }
    EXPECT_EQ(ReadWholeFile(ToPath(target), LargestTestFile), "kept");
}

} // namespace
} // namespace Wexmoral
