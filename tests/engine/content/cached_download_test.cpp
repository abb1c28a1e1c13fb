#include "engine/content/cached_download.h"

#include "engine/platform/files.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

/// A release's file in a folder of this machine, as the package's own copy of a release is read.
class CachedDownloadTest : public EngineTest {
protected:
    static constexpr std::string_view Bytes = "{\"pieces\": []}";

    CachedDownloadTest() { EXPECT_TRUE(WriteFileAtomically(Source(), Bytes)); }

    std::filesystem::path Source() const { return ToPath(folder.Path()) / "release" / "maps" / "note.json"; }
    std::filesystem::path Cache() const { return ToPath(folder.Path()) / "cache"; }
    static Catalog::File Entry(std::string_view bytes = Bytes) {
        return {.path = "maps/note.json", .size = bytes.size(), .sha256 = Sha256(bytes)};
    }

    /// Where the verified file is read from. Throws what the download throws.
    static std::filesystem::path Fetch(CachedDownload& download) {
        for (int frame = 0; frame < 4; ++frame) {
            if (std::optional<std::filesystem::path> kept = download.Advance()) return *kept;
        }
        ADD_FAILURE() << "the download never ended";
        return {};
    }
    CachedDownload Download(const Catalog::File& entry) const {
        return CachedDownload(entry, ContentFetch::FileLocation(ToUtf8(Source())), Cache() / ToPath(entry.sha256),
                              {.maxBytes = entry.size});
    }

    TemporaryFolder folder;
};

TEST_F(CachedDownloadTest, KeepsAVerifiedFileInTheCacheUnderItsHash) {
    CachedDownload download = Download(Entry());
    const std::filesystem::path kept = Fetch(download);
    EXPECT_EQ(kept, Cache() / ToPath(Entry().sha256));
    EXPECT_EQ(ReadWholeFile(kept, LargestTestFile), Bytes);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(kept) += ToPath(DraftSuffix)));
}

// A link where the draft goes would have the download overwrite the file it points to, and then stand in the cached
// file's place.
TEST_F(CachedDownloadTest, WritesNothingThroughALinkWhereItsDraftGoes) {
    const std::filesystem::path elsewhere = ToPath(folder.Path()) / "elsewhere.json";
    ASSERT_TRUE(WriteFileAtomically(elsewhere, "theirs"));
    const std::filesystem::path cached = Cache() / ToPath(Entry().sha256);
    std::filesystem::create_directories(Cache());
    std::filesystem::create_symlink(elsewhere, std::filesystem::path(cached) += ToPath(DraftSuffix));
    CachedDownload download = Download(Entry());
    EXPECT_EQ(Fetch(download), cached);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cached)));
    EXPECT_EQ(ReadWholeFile(cached, LargestTestFile), Bytes);
    EXPECT_EQ(ReadWholeFile(elsewhere, LargestTestFile), "theirs");
}

TEST_F(CachedDownloadTest, RefusesBytesThatAreNotTheCatalogsAndKeepsNoneOfThem) {
    const std::string other = "{\"pieces\": [1]}";
    for (const Catalog::File& entry :
         {Entry(other), Catalog::File{.path = "maps/note.json", .size = Bytes.size(), .sha256 = Entry(other).sha256}}) {
        {
            CachedDownload download = Download(entry);
            EXPECT_THROW(Fetch(download), ContentError);
        }
        EXPECT_TRUE(!std::filesystem::exists(Cache()) || std::filesystem::is_empty(Cache()));
    }
}

TEST_F(CachedDownloadTest, AFileOfThisMachineIsReadWhereItLiesWhenTheCacheCannotKeepIt) {
    ASSERT_TRUE(WriteFileAtomically(Cache(), "a file in the cache's place"));
    CachedDownload download = Download(Entry());
    EXPECT_EQ(Fetch(download), Source());

    // One from a server has nowhere to be read from, and the player is told why it cannot be kept.
    try {
        CachedDownload(Entry(), "https://updates.example/maps/note.json", Cache() / "kept", {});
        ADD_FAILURE() << "a server's file was taken with no cache to keep it";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "The release file 'maps/note.json' cannot be stored: not a directory.");
    }
}

} // namespace
} // namespace Wexmoral
