#include "engine/platform/files.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/temporary_folder.h"

namespace Wexmoral {
namespace {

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
        {"/dev/zero", std::uintmax_t{1} << 20, TooLarge, ""},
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
    }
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
