#include "engine/audio/ogg_pages.h"

#include <fmt/core.h>

#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

using namespace OggPage;

/// Where each page of a whole file begins.
std::vector<std::size_t> PageStarts(std::string_view bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < bytes.size();) {
        starts.push_back(at);
        const std::size_t segments = static_cast<std::uint8_t>(bytes[at + SegmentCountOffset]);
        std::size_t size = HeaderSize + segments;
        for (const char length : bytes.substr(at + HeaderSize, segments)) size += static_cast<std::uint8_t>(length);
        at += size;
    }
    return starts;
}

/// Gives the page that begins at `at`, of `size` bytes, the checksum of what it now holds, as a tool that wrote it
/// so would.
void Reseal(std::string& bytes, std::size_t at, std::size_t size) {
    std::string checksum;
    AppendLittleEndian(checksum, OggPageChecksum(std::string_view(bytes).substr(at, size)), 4);
    bytes.replace(at + ChecksumOffset, checksum.size(), checksum);
}

using OggPagesTest = EngineTest;

// The checksum is worked out as every page of the baked content was sealed.
TEST_F(OggPagesTest, EveryBakedSoundIsOneWholeStream) {
    int files = 0;
    for (const std::string& path : Content::Get().List("audio")) {
        if (!path.ends_with(".ogg")) continue;
        ++files;
        EXPECT_EQ(OggPagesFault(Content::Get().Read(path)), "") << path;
    }
    EXPECT_GT(files, 100);
}

TEST_F(OggPagesTest, NamesTheFirstPageThatIsDamagedCutShortOutOfTurnOrOfASecondStream) {
    const std::string stem = Content::Get().Read("audio/music/versus/bass_0.ogg");
    const std::vector<std::size_t> pages = PageStarts(stem);
    ASSERT_GT(pages.size(), 8u);
    // The baked pages are numbered from 0, so that a page's place in the file is its number.
    const std::size_t middlePage = pages.size() / 2;
    const std::size_t middle = pages[middlePage], next = pages[middlePage + 1];
    const std::size_t last = pages.back();

    std::string flipped = stem;
    flipped[(middle + next) / 2] ^= 0x10;
    std::string flippedChecksum = stem;
    flippedChecksum[middle + ChecksumOffset] ^= 1;
    // Chained as a tool that joins two files does it, or one stream of another serial number laid among the pages.
    const std::string chained = stem + stem;
    std::string otherSerial = stem;
    otherSerial[middle + SerialOffset] ^= 1;
    Reseal(otherSerial, middle, next - middle);
    std::string noBeginning = stem;
    noBeginning[FlagsOffset] &= ~BeginsStreamFlag;
    Reseal(noBeginning, 0, pages[1]);
    // Whole pages cut out, or one copied twice, each page left as it was written.
    const auto cut = [&](std::size_t from, std::size_t to) { return std::string(stem).erase(from, to - from); };
    const std::string repeated = std::string(stem).insert(next, stem.substr(middle, next - middle));

    const struct {
        const char* name;
        std::string bytes, fault;
    } cases[] = {
        {"FlippedByte", flipped, fmt::format("the page at byte {} fails its checksum", middle)},
        {"FlippedChecksum", flippedChecksum, fmt::format("the page at byte {} fails its checksum", middle)},
        {"Chained", chained, fmt::format("it chains a second stream to its first, at byte {}", stem.size())},
        {"OtherSerial", otherSerial, fmt::format("it chains a second stream to its first, at byte {}", middle)},
        {"NoBeginning", noBeginning, "its first page begins no stream"},
        {"APageCutOut", cut(middle, next),
         fmt::format("page {} is missing before the page at byte {}", middlePage, middle)},
        {"PagesCutOut", cut(middle, pages[middlePage + 3]),
         fmt::format("pages {} to {} are missing before the page at byte {}", middlePage, middlePage + 2, middle)},
        {"APageRepeated", repeated,
         fmt::format("the page at byte {} is numbered {}, where page {} should follow", next, middlePage,
                     middlePage + 1)},
        {"CutInTheLastPage", stem.substr(0, stem.size() - 10), fmt::format("the page at byte {} is cut short", last)},
        {"CutInAHeader", stem.substr(0, last + 20), fmt::format("the page at byte {} is cut short", last)},
        {"BytesAfter", stem + "junk", fmt::format("the bytes at {} are no Ogg page", stem.size())},
        {"Empty", "", "it holds no Ogg page"},
    };
    for (const auto& test : cases) EXPECT_EQ(OggPagesFault(test.bytes), test.fault) << test.name;
}

} // namespace
} // namespace Wexmoral
