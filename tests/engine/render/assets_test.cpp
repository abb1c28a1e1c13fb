#include <fstream>
#include <ranges>

#include <sys/mman.h>
#include <unistd.h>

#include "compressed_streams.h"
#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "engine/platform/window.h"
#include "engine/render/png_decoder.h"
#include "engine/render/sprite_prefetch.h"
#include "render_test.h"

namespace Wexmoral {
namespace {

using RenderAssets = RenderTest;

/// '#' is opaque; the first row is the top one.
std::shared_ptr<Texture> Picture(const std::vector<std::string>& rows, int zoom) {
    const int width = static_cast<int>(rows[0].size()) * zoom, height = static_cast<int>(rows.size()) * zoom;
    const auto texture = std::make_shared<Texture>("Picture", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[(height - 1 - y) / zoom][x / zoom] == '#') texture->EditRow(y)[x] = {255, 128, 0, 255};
        }
    }
    return texture;
}

TEST_F(RenderAssets, PngKeepsPixelsAndRowOrder) {
    const auto original = Picture({"#..", "##."}, 3);
    const auto decoded = Texture::DecodePng("Copy", original->EncodePng());
    ASSERT_EQ(decoded->Size(), original->Size());
    for (int y = 0; y < original->Height(); ++y) EXPECT_TRUE(std::ranges::equal(decoded->Row(y), original->Row(y)));
    EXPECT_THROW(Texture::DecodePng("Damaged", "not a picture"), ContentError);
}

TEST_F(RenderAssets, APictureKeepsTheFewestChannelsThatHoldItAndReadsTheSameWhicheverItKeeps) {
    // Coverage of every strength, and a colour under the clear pixels that premultiplying drops anyway.
    struct Case {
        std::string name;
        TexelFormat kept;
        Pixel (*shade)(int x, int y);
    };
    const Case cases[] = {
        {"White", TexelFormat::Coverage,
         [](int, int) {
             return Pixel{255, 255, 255, 0};
         }},
        {"Grey", TexelFormat::Grey,
         [](int x, int y) {
             const auto luminance = static_cast<std::uint8_t>((x * 13 + y * 51) % 256);
             return Pixel{luminance, luminance, luminance, 0};
         }},
        {"Coloured", TexelFormat::Colour,
         [](int x, int y) {
             return Pixel{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 30), 90, 0};
         }},
    };
    constexpr int Width = 33, Height = 8;
    const auto shown = [](Pixel pixel) { return pixel.a == 0 ? Pixel{} : pixel; };
    const auto shownRow = [&](const Texture& texture, int y) { return texture.Row(y) | std::views::transform(shown); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = std::make_shared<Texture>(c.name, Width, Height);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                Pixel pixel = c.shade(x, y);
                pixel.a = static_cast<std::uint8_t>((x * 29 + y * 7) % 256);
                original->EditRow(y)[x] = pixel.a == 0 ? Pixel{10, 20, 30, 0} : pixel;
            }
        }

        const auto decoded = Texture::DecodePng(c.name, original->EncodePng());
        ASSERT_EQ(decoded->Format(), c.kept);
        EXPECT_EQ(decoded->Texels().size(), std::size_t{Width} * Height * BytesPerTexel(c.kept));
        EXPECT_EQ(decoded->ShownBounds(), original->ShownBounds());
        const auto again = Texture::DecodePng("Again", decoded->EncodePng());
        const auto cut = decoded->Cut("Cut", {3, 2, 20, 5});
        EXPECT_EQ(cut->Format(), TexelFormat::Colour) << "a cut is for editing";
        for (int y = 0; y < Height; ++y) {
            ASSERT_TRUE(std::ranges::equal(shownRow(*decoded, y), shownRow(*original, y))) << y;
            ASSERT_TRUE(std::ranges::equal(again->Row(y), decoded->Row(y))) << y;
            for (int x = 0; x < Width; ++x) {
                ASSERT_EQ(decoded->Row(y)[x], decoded->At(x, y));
                if (x >= 3 && x < 23 && y >= 2 && y < 7) {
                    ASSERT_EQ(cut->At(x - 3, y - 2), decoded->At(x, y));
                }
            }
        }

        // Its texels as kept are written in those channels; a pixel in all four, which it keeps from then on.
        std::ranges::copy(decoded->Texels(5, 6), again->EditTexels(2).begin());
        EXPECT_EQ(again->Format(), c.kept);
        EXPECT_TRUE(std::ranges::equal(again->Row(2), decoded->Row(5)));
        again->EditRow(3)[4] = {1, 2, 3, 4};
        EXPECT_EQ(again->Format(), TexelFormat::Colour);
        EXPECT_EQ(again->At(4, 3), (Pixel{1, 2, 3, 4}));
        EXPECT_EQ(again->At(5, 3), decoded->At(5, 3));
        EXPECT_TRUE(std::ranges::equal(again->Row(2), decoded->Row(5)));
    }

    const auto tinted = std::make_shared<Texture>("Tinted", 33, 8, Pixel{255, 255, 255, 200});
    tinted->EditRow(7)[32] = {255, 254, 255, 1};
    const auto coloured = Texture::DecodePng("Tinted", tinted->EncodePng());
    EXPECT_EQ(coloured->Format(), TexelFormat::Colour) << "one pixel off grey keeps them all";
    EXPECT_TRUE(std::ranges::equal(coloured->Row(7), tinted->Row(7)));
}

TEST_F(RenderAssets, ASpriteThatIsOnlyDrawnIsSoForAllWhoHoldItAndCannotBeCut) {
    // The content says which sprites nothing reads but the card: one drawn gives its pixels back, whoever loads it.
    const std::string field = "art/backdrops/MapBackground_OpenField";
    const SpritePtr backdrop = Sprite::Load(field);
    ASSERT_EQ(backdrop->texture->Use(), PixelUse::DrawOnly);
    EXPECT_EQ(Sprite::Read(field)->texture->Use(), PixelUse::DrawOnly);
    // The magazine's surface is cut from whichever grip the fighter wears.
    std::vector<SpritePtr> grips;
    for (const std::string& path : Content::Get().List("art/fighter")) {
        if (!path.starts_with("art/fighter/GunGrip_") || !path.ends_with(".png")) continue;
        grips.push_back(Sprite::Load(std::string_view(path).substr(0, path.size() - 4)));
        ASSERT_EQ(grips.back()->texture->Use(), PixelUse::Kept) << path;
    }
    ASSERT_GT(grips.size(), 1u) << "the base grip and those of the attachments";
    const auto cutOfTheBackdrop = [&] {
        try {
            backdrop->texture->Cut("Corner", {0, 0, 4, 4});
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string refused =
        "'Corner' cannot be cut from 'MapBackground_OpenField': that picture is only drawn, "
        "and its pixels go once the card has them.";
    EXPECT_EQ(cutOfTheBackdrop(), refused) << "before it is drawn, too";

    Spawn<SpriteRenderer>({-4, 0}, backdrop);
    for (const SpritePtr& grip : grips) Spawn<SpriteRenderer>({4, 0}, grip);
    Draw();
    const SpritePtr later = Sprite::Load(field);
    EXPECT_FALSE(later->texture->HasPixels());
    EXPECT_THROW(later->texture->At(0, 0), std::logic_error);

    // One whose outline is traced keeps its pixels for that until it is sent, as a backdrop keeps none.
    const SpritePtr gun = Sprite::Read("art/fighter/GunFull2D");
    ASSERT_EQ(gun->texture->Use(), PixelUse::DrawOnly);
    EXPECT_FALSE(gun->physicsShapes.empty());
    EXPECT_TRUE(later->texture->KeepsCompressed());
    EXPECT_EQ(cutOfTheBackdrop(), refused);
    for (const SpritePtr& grip : grips) {
        SCOPED_TRACE(grip->texture->name);
        EXPECT_TRUE(grip->texture->HasPixels());
        EXPECT_EQ(grip->texture->Cut("Surface", {0, 0, 8, 8})->At(0, 0), grip->texture->At(0, 0));
    }
}

#ifdef __linux__

TEST(GlyphPage, IsResidentOnlyWhereItHoldsSomething) {
    Texture page("Glyphs", 1024, 1024, TexelFormat::Coverage);
    std::ranges::fill(page.EditTexels(500), 200);
    EXPECT_LE(ResidentPages(page.Texels()), 2u) << "a page that holds one row of glyphs costs about that row";
    EXPECT_EQ(page.At(1023, 500), (Pixel{255, 255, 255, 200}));
    EXPECT_TRUE(std::ranges::all_of(page.Texels(499, 500), [](std::uint8_t covered) { return covered == 0; }));
    EXPECT_TRUE(std::ranges::all_of(page.Texels(1023, 1024), [](std::uint8_t covered) { return covered == 0; }));
}

TEST(ZeroedPages, GiveBackWhatTheyNoLongerKeep) {
    constexpr std::size_t Kept = 5000;
    ZeroedBytes bytes(std::size_t{1} << 20);
    std::ranges::fill(bytes, 7);
    bytes.ShrinkTo(Kept);
    ASSERT_EQ(bytes.size(), Kept);
    EXPECT_TRUE(std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 7; }));
    // The page after the last byte kept is no longer the process's.
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t next = (Kept + pageSize - 1) / pageSize * pageSize;
    std::vector<unsigned char> resident(1);
    EXPECT_NE(mincore(bytes.data() + next, pageSize, resident.data()), 0);
}

#endif

/// Why the picture is refused; nothing when it is decoded.
std::string Refusal(std::string_view bytes) {
    try {
        Texture::DecodePng("Hostile", bytes);
        return {};
    } catch (const ContentError& error) {
        return error.what();
    }
}

TEST_F(RenderAssets, APictureInflatesToWhatItsHeaderSaysAndNoMore) {
    const std::string reason =
        "The picture 'Hostile' is damaged: its pixel data inflates to more than its 16 x 16 pixels.";
    // Rows of a filter byte and 16 pixels of four bytes; interlaced, the rows of each of the seven passes, which the
    // decoder first takes to be as many as those of a picture that is not.
    constexpr std::uint16_t Rows = 16 * (1 + 16 * 4), PassRows = 1054;
    struct Case {
        bool interlaced;
        std::uint16_t inflated;
        bool decodes;
    };
    for (const Case& test : {Case{false, Rows, true}, Case{false, Rows + 1, false}, Case{true, PassRows, true},
                             Case{true, 2 * Rows + 1, false}}) {
        SCOPED_TRACE(fmt::format("{} bytes, interlaced: {}", test.inflated, test.interlaced));
        EXPECT_EQ(Refusal(PngOf(16, 16, StoredZeros(test.inflated), test.interlaced)), test.decodes ? "" : reason);
    }
#ifdef __linux__
    // A megabyte that inflates to a gigabyte: the decoder holds the compressed data, the rows of 16 x 16 pixels and
    // little else, where it held the gigabyte.
    const std::string dense = PngOf(16, 16, DenseZeros((std::uint32_t{1} << 30) / 258));
    ForgetResidentPeak();
    const std::uint64_t before = KernelMemory("VmHWM:");
    EXPECT_EQ(Refusal(dense), reason);
    EXPECT_LT(KernelMemory("VmHWM:") - before, 2 * dense.size() + (std::uint64_t{4} << 20));
#endif
}

TEST_F(RenderAssets, OnlyAPngOfAModestSizeIsDecoded) {
    // A whole picture of one pixel in another format that the library knows.
    std::string bitmap = "BM";
    for (const auto& [value, size] : {std::pair{58, 4},
                                      {0, 4},
                                      {54, 4},
                                      {40, 4},
                                      {1, 4},
                                      {1, 4},
                                      {1, 2},
                                      {24, 2},
                                      {0, 4},
                                      {4, 4},
                                      {0, 4},
                                      {0, 4},
                                      {0, 4},
                                      {0, 4},
                                      {0x80ff, 4}})
        AppendLittleEndian(bitmap, value, size);
    const std::pair<std::string, std::string> cases[] = {
        {bitmap, "it is not a PNG"},
        // Found by fuzzing: a few bytes that ask for gigabytes.
        {PngHeader(30000, 30000), "it is 30000 x 30000 pixels, more than a picture may have"},
        {PngHeader(4097, 4096), "it is 4097 x 4096 pixels, more than a picture may have"},
        {PngHeader(0, 16), "it is 0 x 16 pixels, which holds none"},
        {PngHeader(1, 1) + "IEND", "The picture 'Hostile' is damaged: "},
        // Found by fuzzing: the decoder copied an empty first chunk of pixel data from nowhere.
        {PngHeader(8, 8) + Chunk("IDAT", "") + Chunk("IDAT", StoredZeros(8 * (1 + 8 * 4))) + Chunk("IEND", ""),
         "its first chunk of pixel data is empty."},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            Texture::DecodePng("Hostile", bytes);
            ADD_FAILURE() << reason;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string_view(error.what()).find(reason), std::string_view::npos) << error.what();
            EXPECT_FALSE(std::string_view(error.what()).ends_with(": .")) << "every refusal says why";
        }
    }
}

/// What the decoding says of the picture: its pixels, or why it refuses it.
struct Decoding {
    std::string refusal;
    DecodedPng png;
};
Decoding Decode(std::string_view bytes, PngDecoding way) {
    try {
        return {.png = DecodePngPixels("Hostile", bytes, way)};
    } catch (const ContentError& error) {
        return {.refusal = error.what()};
    }
}

TEST_F(RenderAssets, EveryPictureOfTheContentDecodesInOneBufferAsTheLibraryDecodesIt) {
    int pictures = 0;
    for (const std::string& path : Content::Get().List("")) {
        if (!path.ends_with(".png")) continue;
        SCOPED_TRACE(path);
        ++pictures;
        const std::string bytes = Content::Get().Read(path);
        DecodedPng lean = DecodePngPixels(path, bytes);
        DecodedPng library = DecodePngPixels(path, bytes, PngDecoding::Library);
        ASSERT_EQ(lean.decodedBy, PngDecoding::Lean);
        ASSERT_EQ(std::pair(lean.width, lean.height), std::pair(library.width, library.height));
        ASSERT_TRUE(std::ranges::equal(lean.rgba, library.rgba));

        // Read a row at a time from its compressed data, as a picture only drawn is, it has the same rows.
        const std::optional<CompressedPng> compressed = CompressedPlainPng(path, bytes);
        ASSERT_TRUE(compressed);
        PngRows rows(path, *compressed);
        const std::size_t rowBytes = std::size_t{4} * lean.width;
        for (int y = 0; y < lean.height; ++y) {
            const std::span<const std::uint8_t> samples = rows.Next();
            for (int x = 0; x < lean.width; ++x) {
                const std::span<const std::uint8_t> pixel = std::span(lean.rgba).subspan(y * rowBytes + x * 4, 4);
                ASSERT_TRUE(std::ranges::equal(samples.subspan(x * compressed->channels, compressed->channels),
                                               pixel.first(compressed->channels)))
                    << x << ", " << y;
            }
        }
        rows.CheckEnd();

        const auto texture = Texture::OfDecodedPng(path, std::move(lean));
        const auto expected = Texture::OfDecodedPng(path, std::move(library));
        EXPECT_EQ(texture->Format(), expected->Format());
        EXPECT_EQ(texture->ShownBounds(), expected->ShownBounds());
        EXPECT_TRUE(std::ranges::equal(texture->Texels(), expected->Texels()));

        // And only drawn, it measures them as it would have measured its pixels, and gives the same texels.
        const auto drawn = Texture::DecodePng(path, bytes, PixelUse::DrawOnly);
        ASSERT_TRUE(drawn->KeepsCompressed());
        EXPECT_EQ(drawn->Format(), expected->Format());
        EXPECT_EQ(drawn->ShownBounds(), expected->ShownBounds());
        CompressedTexels texels(*drawn);
        std::vector<std::uint8_t> row(expected->Texels(0, 1).size());
        for (int y = drawn->Height(); y-- > 0;) {
            texels.Next(row);
            ASSERT_TRUE(std::ranges::equal(row, expected->Texels(y, y + 1))) << y;
        }
    }
    EXPECT_GT(pictures, 100);
}

TEST_F(RenderAssets, ADamagedPictureIsRefusedInOneBufferAsTheLibraryRefusesIt) {
    // Three pixels a row, after a filter byte: one row that takes from the pixel before, one from those around.
    const std::string rgba = std::string("\1", 1) + std::string(12, '\x30') + '\4' + std::string(12, '\x51');
    const std::string rgb = std::string("\2", 1) + std::string(9, '\x30') + '\3' + std::string(9, '\x51');
    const auto withFilter = [](std::string rows, char filter) { return rows.replace(0, 1, 1, filter); };
    const std::string rgbaPicture = PngOf(3, 2, Stored(rgba)), rgbPicture = PngOf(3, 2, Stored(rgb), false, 2);
    for (const std::string& picture : {rgbaPicture, rgbPicture}) {
        const Decoding decoded = Decode(picture, PngDecoding::Lean);
        ASSERT_EQ(decoded.refusal, "");
        EXPECT_EQ(decoded.png.decodedBy, PngDecoding::Lean);
        EXPECT_TRUE(std::ranges::equal(decoded.png.rgba, Decode(picture, PngDecoding::Library).png.rgba));
    }

    const std::string stream = Stored(rgba);
    const std::string chunks = PngHeader(3, 2) + Chunk("IDAT", stream);
    const std::pair<std::string, std::string> cases[] = {
        {PngOf(3, 2, stream.substr(0, stream.size() - 10)), "read past buffer"},
        {chunks.substr(0, chunks.size() - 6), "a chunk runs past the end of the file"},
        {PngOf(3, 2, Stored(withFilter(rgba, 5))), "invalid filter"},
        {PngOf(3, 2, Stored(withFilter(rgb, '\xff')), false, 2), "invalid filter"},
        {PngOf(3, 2, Stored(rgba + '\0')), "its pixel data inflates to more than its 3 x 2 pixels"},
        {PngOf(3, 2, Stored(rgb + '\0'), false, 2), "its pixel data inflates to more than its 3 x 2 pixels"},
        {PngOf(3, 2, Stored(rgba.substr(1))), "not enough pixels"},
        {PngOf(3, 2, "\x78\x02" + stream.substr(2)), "bad zlib header"},
        // The length of its pixel data says less than it holds: the rest is taken for chunks.
        {PngHeader(3, 2) + BigEndian(8) + "IDAT" + stream + BigEndian(0) + Chunk("IEND", ""),
         "a chunk runs past the end of the file"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string refusal = Decode(bytes, PngDecoding::Lean).refusal;
        EXPECT_NE(refusal.find(reason), std::string::npos) << refusal;
        EXPECT_EQ(refusal, Decode(bytes, PngDecoding::Library).refusal);
    }
}

// The address sanitizer holds freed memory back for a while, and the thread sanitizer keeps shadow for each byte.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(RenderAssets, ABackdropIsDecodedInLittleMoreThanItsPixels) {
    const std::string backdrop = Content::Get().Read("art/backdrops/MapBackground_ChapterThree.png");
    const auto grown = [](std::uint64_t before, std::string_view field) {
        return static_cast<std::int64_t>(KernelMemory(field)) - static_cast<std::int64_t>(before);
    };
    ForgetResidentPeak();
    const std::uint64_t peakBefore = KernelMemory("VmHWM:"), residentBefore = KernelMemory("VmRSS:");
    const auto texture = Texture::DecodePng("Backdrop", backdrop);
    const auto texels = static_cast<std::int64_t>(texture->Texels().size());
    ASSERT_EQ(texels, std::int64_t{1536} * 864 * 4);
    // Its compressed data in one piece, the rows' filter bytes and what the allocator rounds to, where the library
    // held the inflated rows and its own pixels at once, and then the copy of them.
    EXPECT_LT(grown(peakBefore, "VmHWM:"), texels + static_cast<std::int64_t>(backdrop.size()) + (1 << 20));
    EXPECT_LT(grown(residentBefore, "VmRSS:"), texels + (1 << 19)) << "nothing else stays";
}

TEST_F(RenderAssets, ABackdropOnlyDrawnKeepsItsCompressedDataAndIsMeasuredARowAtATime) {
    const std::string backdrop = Content::Get().Read("art/backdrops/MapBackground_ChapterThree.png");
    const auto grown = [](std::uint64_t before, std::string_view field) {
        return static_cast<std::int64_t>(KernelMemory(field)) - static_cast<std::int64_t>(before);
    };
    ForgetResidentPeak();
    const std::uint64_t peakBefore = KernelMemory("VmHWM:"), residentBefore = KernelMemory("VmRSS:");
    const auto texture = Texture::DecodePng("Backdrop", backdrop, PixelUse::DrawOnly);
    // Its compressed data, and while it was measured two rows and the inflater's window, where its pixels took
    // 5.3 MB.
    const auto compressed = static_cast<std::int64_t>(backdrop.size());
    EXPECT_LT(grown(peakBefore, "VmHWM:"), compressed + (1 << 20));
    EXPECT_LT(grown(residentBefore, "VmRSS:"), compressed + (1 << 19));
    ASSERT_TRUE(texture->KeepsCompressed());
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_THROW(texture->At(0, 0), std::logic_error);
    EXPECT_THROW(texture->EditRow(0), std::logic_error);
    EXPECT_THROW(texture->Cut("Corner", {0, 0, 4, 4}), std::logic_error);
}
#endif

TEST_F(RenderAssets, OutlinesFollowIslandsAndIgnoreHoles) {
    const auto sprite = Sprite::Create("Islands", Picture({"###.#.", "#.#.#.", "###.##"}, 10), 10, {0, 0});
    sprite->TracePhysicsShapes();
    ASSERT_EQ(sprite->physicsShapes.size(), 2u);
    EXPECT_FLOAT_EQ(SignedArea(sprite->physicsShapes[0]), 9);
    EXPECT_FLOAT_EQ(SignedArea(sprite->physicsShapes[1]), 4);
    EXPECT_EQ(BoundsOf(sprite->physicsShapes[1]), (Rect{4, 0, 2, 3}));
}

// A sprite's facts come from the baker, or from a release: each is bounded, so that no sprite is of no size, inside
// out or far out of the world.
TEST_F(RenderAssets, ASpritesFactsAreReadWithinTheirRanges) {
    const std::string png = Content::Get().Read("art/splash/WindowIcon.png");
    const auto facts = [](std::string_view pixelsPerUnit, std::string_view pivot, std::string_view border) {
        return fmt::format(R"({{"pixelsPerUnit": {}, "pivot": {}, "border": {}, "outline": false}})", pixelsPerUnit,
                           pivot, border);
    };
    const SpritePtr sprite = Sprite::Parse("art/splash/Icon", facts("8", "[-1.5, 2]", "[0, 1, 2, 3]"), png);
    EXPECT_EQ(sprite->pixelsPerUnit, 8);
    EXPECT_EQ(sprite->pivot, Vec2(-1.5f, 2));
    EXPECT_EQ(sprite->border.right, 2);

    constexpr std::string_view Units = "pixelsPerUnit must be a number from 1 to 16384";
    constexpr std::string_view Pivot = "pivot must be a list of 2 numbers from -10 to 10";
    constexpr std::string_view Border = "border must be a list of 4 numbers from 0 to 16384";
    for (const auto& [text, fault] : {
             std::pair{facts("1e30", "[0.5, 0.5]", "[0, 0, 0, 0]"), Units},
             {facts("-1e30", "[0.5, 0.5]", "[0, 0, 0, 0]"), Units},
             {facts("0", "[0.5, 0.5]", "[0, 0, 0, 0]"), Units},
             {facts("256", "[1e30, 0.5]", "[0, 0, 0, 0]"), Pivot},
             {facts("256", "[0.5, -1e30]", "[0, 0, 0, 0]"), Pivot},
             {facts("256", "[0.5]", "[0, 0, 0, 0]"), Pivot},
             {facts("256", "[0.5, 0.5]", "[1e30, 0, 0, 0]"), Border},
             {facts("256", "[0.5, 0.5]", "[0, 0, 0, -1e30]"), Border},
             {facts("256", "[0.5, 0.5]", "[0, 0, 0, -1]"), Border},
         }) {
        SCOPED_TRACE(text);
        try {
            Sprite::Parse("art/splash/Icon", text, png);
            ADD_FAILURE() << "taken";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.what(), "The sprite 'art/splash/Icon' is damaged: " + std::string(fault));
        }
    }
}

TEST_F(RenderAssets, MissingSpriteIsReported) {
    EXPECT_EQ(Sprite::TryLoad("art/none/Missing"), nullptr);
    EXPECT_THROW(Sprite::Load("art/none/Missing"), ContentError);
}

TEST_F(RenderAssets, PrefetchedSpritesAreWhatLoadFinds) {
    const std::string field = "art/backdrops/MapBackground_OpenField",
                      lanes = "art/backdrops/MapBackground_PinballLanes";
    SpritePrefetch prefetch;
    prefetch.Start({field, "art/none/Missing"});
    const std::vector<SpritePtr> held = prefetch.Finish();
    ASSERT_EQ(held.size(), 1u); // the missing one is left for its own load to report
    EXPECT_EQ(Sprite::Load(field), held[0]);
    EXPECT_TRUE(prefetch.Finish().empty());

    // A later start replaces what nobody took, and a sprite loaded already stays the one that Load gives.
    const SpritePtr loaded = Sprite::Load(lanes);
    prefetch.Start({field});
    prefetch.Start({lanes});
    const std::vector<SpritePtr> again = prefetch.Finish();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], loaded);
}

TEST_F(RenderAssets, MaterialsKnowTheirPropertiesBeforeAnythingIsDrawn) {
    const MaterialPtr material = MaterialOf(
        "uniform float _Power = 1.5; // how hot\n"
        "uniform vec4 _Tint = vec4(1.0, 0.5, 0.25, 1.0);\n"
        "uniform vec4 _Waves[8];\n");
    EXPECT_EQ(material->GetFloat("_Power"), 1.5f);
    EXPECT_EQ(material->GetColor("_Tint"), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_TRUE(material->HasProperty("_Waves"));
    EXPECT_FALSE(material->HasProperty("_Other"));

    for (const char* faulty : {"#pragma blend sideways", "uniform float _A = much;", "uniform float _A[3];",
                               "#include \"include/missing.glsl\""}) {
        EXPECT_THROW(Shader::Parse(faulty), ContentError) << faulty;
    }
}

TEST_F(RenderAssets, AShaderTellsTheNumbersThatItNamesAtItsTopLevel) {
    const ShaderPtr shader = Shader::Parse(
        "const float GlowReach = 0.38;\n"
        "const vec2 Inset = vec2(0.69, 0.39); // from the edge\n"
        "const int Falloff = 7;\n"
        "const vec3 Worked = vec3(0.5) + 0.19;\n"
        "const float Two = 1.0, Pair = 2.0;\n"
        "vec4 Shade() {\n"
        "    const float Local = 3.0;\n"
        "    return vec4(GlowReach * Local);\n"
        "}\n");
    EXPECT_EQ(shader->Constant("GlowReach"), (Shader::Numbers{0.38, 0.38, 0.38, 0.38}));
    EXPECT_EQ(shader->Constant("Inset"), (Shader::Numbers{0.69, 0.39, 0, 0}));
    EXPECT_EQ(shader->Constant("Falloff"), (Shader::Numbers{7, 7, 7, 7}));
    // One worked out from others, declared with another on its line, or inside a function is the shader's alone.
    for (const char* unknown : {"Worked", "Two", "Pair", "Local", "Missing"}) {
        EXPECT_THROW(shader->Constant(unknown), ContentError) << unknown;
    }
}

TEST_F(RenderAssets, EveryShippedShaderCompiles) {
    Window::EnsureOffscreenContext();
    ASSERT_FALSE(Shader::Names().empty());
    for (const std::string& name : Shader::Names()) EXPECT_TRUE(Renderer::Get().Prepare(Shader::Find(name))) << name;
}

} // namespace
} // namespace Wexmoral
