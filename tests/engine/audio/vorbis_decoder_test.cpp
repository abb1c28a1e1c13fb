#include "engine/audio/vorbis_decoder.h"

#include <bit>

#include <fmt/core.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/ogg_pages.h"
#include "engine/audio/sound_files.h"
#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"
#include "support/sound.h"

namespace Wexmoral {
namespace {

const std::filesystem::path SeekCases = std::filesystem::path(QUENBRISK_FUZZ_CASES) / "sound_seek";

std::string SeekCase(std::string_view name) {
    const std::optional<std::string> bytes = ReadWholeFile(SeekCases / name, LargestTestFile);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

/// Packs values from the lowest bit of each byte, as Vorbis's headers are written.
class BitWriter {
public:
    BitWriter& Put(std::uint64_t value, int bits) {
        for (int bit = 0; bit < bits; ++bit, ++count) {
            if (count % 8 == 0) bytes += '\0';
            bytes.back() = static_cast<char>(bytes.back() | ((value >> bit & 1u) << count % 8));
        }
        return *this;
    }
    std::string bytes;

private:
    std::size_t count = 0;
};

/// One Ogg page of the stream 1 with these packets whole, sealed as an encoder seals it.
std::string Page(std::uint32_t number, std::uint8_t flags, std::initializer_list<std::string_view> packets) {
    constexpr std::size_t Segment = 255;
    std::string page(OggPage::Signature);
    page += '\0';
    page += static_cast<char>(flags);
    AppendLittleEndian(page, 0, 4);
    AppendLittleEndian(page, 0, 4);
    AppendLittleEndian(page, 1, 4);
    AppendLittleEndian(page, number, 4);
    AppendLittleEndian(page, 0, 4);
    std::string lacing;
    for (const std::string_view packet : packets) {
        lacing.append(packet.size() / Segment, static_cast<char>(Segment));
        lacing += static_cast<char>(packet.size() % Segment);
    }
    page += static_cast<char>(lacing.size());
    page += lacing;
    for (const std::string_view packet : packets) page += packet;
    std::string checksum;
    AppendLittleEndian(checksum, OggPageChecksum(page), 4);
    return page.replace(OggPage::ChecksumOffset, checksum.size(), checksum);
}

/// The headers of a mono stream whose setup asks for 256 codebooks of the most entries that one may have, in 3 KB:
/// the decoder sets aside a byte an entry for each before it reads any further, 16 MB in all.
std::string GreedyHeaders() {
    BitWriter identification;
    identification.bytes = "\x01vorbis";
    identification.Put(0, 32).Put(1, 8).Put(MixRate, 32).Put(0, 32).Put(0, 32).Put(0, 32);
    identification.Put(8, 4).Put(11, 4).Put(1, 1); // blocks of 2^8 and 2^11, and the framing bit

    BitWriter comments;
    comments.bytes = "\x03vorbis";
    comments.Put(0, 32).Put(0, 32).Put(1, 1);

    constexpr int Books = 256;
    constexpr auto Entries = static_cast<std::uint32_t>(MaxCodebookEntries);
    constexpr int Length = std::bit_width(Entries) - 1;
    constexpr std::uint32_t CodebookSync = 0x564342;
    BitWriter setup;
    setup.bytes = "\x05vorbis";
    setup.Put(Books - 1, 8);
    for (int book = 0; book < Books; ++book) {
        // One entry dimension, ordered, all entries of one length in one run, no values.
        setup.Put(CodebookSync, 24).Put(1, 16).Put(Entries, 24).Put(1, 1).Put(Length - 1, 5);
        setup.Put(Entries, std::bit_width(Entries)).Put(0, 4);
    }
    setup.Put(0, 64);
    return Page(0, OggPage::BeginsStreamFlag, {identification.bytes}) +
           Page(1, OggPage::EndsStreamFlag, {comments.bytes, setup.bytes});
}

// However its bytes lie, a seek into a damaged file either refuses in words or reads within the buffer it was given;
// and the file of whole pages passes the page walk, so only the decoder stands between it and a stem.
TEST(VorbisDecoderTest, ASeekIntoADamagedFileRefusesOrReadsWithinItsBuffer) {
    constexpr int Frames = 1024;
    constexpr std::int16_t Untouched = 0x5a5a;
    const struct {
        const char* file;
        bool passesThePageWalk;
    } cases[] = {{"coarse_seek_assert.ogg", false},
                 {"seek_overrun.ogg", false},
                 {"whole_pages_seek_overrun.ogg", true},
                 {"codebook_past_the_stack.ogg", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        const std::string bytes = SeekCase(test.file);
        EXPECT_EQ(OggPagesFault(bytes).empty(), test.passesThePageWalk);
        for (const int frame : {0, 1, 12, 600, 700, 1000, 2000, 4096, 30000, 1 << 20}) {
            SCOPED_TRACE(frame);
            // A buffer of two frames more than is asked for, which no read may touch.
            std::vector<std::int16_t> buffer((Frames + 2) * MixChannels, Untouched);
            try {
                VorbisStream stream(bytes);
                const std::span<std::int16_t> asked = std::span(buffer).first(Frames * stream.Channels());
                stream.Seek(frame);
                for (int read = 0; read < 3; ++read) EXPECT_LE(stream.Read(asked), Frames);
                EXPECT_TRUE(std::ranges::all_of(std::span(buffer).subspan(asked.size()),
                                                [](std::int16_t sample) { return sample == Untouched; }));
            } catch (const ContentError& error) {
                EXPECT_TRUE(std::string_view(error.what()).starts_with("The file cannot be ")) << error.what();
            }
        }
    }
}

// What the decoder takes is bounded before it takes it, or as it does: its libraries go on with whatever an
// allocation returns, and ready each codebook on the stack of the thread that opens the stream. A decoding past its
// budget, or a codebook past what that stack holds (one more, unused, of 2^20 entries, in a 5.7 KB effect), is
// refused in words instead, and gives back all that it took.
TEST(VorbisDecoderTest, AFileThatAsksForMoreThanTheDecoderMayTakeIsRefused) {
    const struct {
        std::string file;
        std::string refusal;
    } cases[] = {
        {GreedyHeaders(), fmt::format("The file asks for more than {} bytes to be decoded.", MaxDecoderBytes)},
        {SeekCase("codebook_past_the_stack.ogg"),
         fmt::format("The file cannot be decoded: a codebook of {} entries is larger than any that an encoder writes "
                     "(at most {}).",
                     1 << 20, MaxCodebookEntries)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.refusal);
        ASSERT_EQ(OggPagesFault(test.file), "");
        try {
            const VorbisStream stream(test.file);
            ADD_FAILURE() << "taken";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string_view(error.what()), test.refusal);
        }
    }
}

using VorbisStreamingTest = EngineTest;

// A stem of whole pages that the decoder cannot read, streamed beside a sound one from a frame that it must seek to:
// it is named once, stays silent and counts no underrun, and the other plays on.
TEST_F(VorbisStreamingTest, AStemThatCannotBeDecodedIsSilentAndTheRestPlay) {
    constexpr std::string_view Damaged = "audio/music/menu/melody_0";
    Content::Get().SetReleaseFiles({{fmt::format("{}.ogg", Damaged), SeekCases / "whole_pages_seek_overrun.ogg"}});
    for (const std::string_view address : {std::string_view("audio/music/menu/bass_0"), Damaged}) {
        AudioSource& voice = SceneObject::Create(std::string(address)).Add<AudioSource>();
        // Each of the format that its file tells, as the content would state it.
        const ClipFormat format = VorbisFormatOf(Content::Get().Read(fmt::format("{}.ogg", address))).format;
        voice.SetClip(AudioClip::Find(address, format, ClipDelivery::Streamed));
        voice.SetLoop(true);
        voice.SetPosition(700);
        voice.PlayScheduled(Audio::Now() + 0.1);
    }
    const std::vector<float> heard = RecordChannel([&] { RunSeconds(1); });
    Content::Get().ClearReleaseFiles();

    EXPECT_GT(Peak(heard), 0.01f);
    EXPECT_EQ(Audio::Get().Underruns(), 0);
    EXPECT_EQ(TakeLogged(fmt::format("[Audio] The streamed sound '{}' cannot be decoded further, and plays on in "
                                     "silence. The file cannot be read from its frame 700: it is damaged.",
                                     Damaged)),
              1);
}

} // namespace
} // namespace Wexmoral
