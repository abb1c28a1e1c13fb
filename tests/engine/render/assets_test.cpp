#include <sys/mman.h>
#include <unistd.h>

#include "engine/base/byte_order.h"
#include "engine/content/content.h"
#include "engine/platform/window.h"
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

TEST_F(RenderAssets, APictureThatIsWhiteOrGreyWhereverItShowsKeepsFewerChannels) {
    // Coverage of every strength, and a colour under the clear pixels that premultiplying drops anyway.
    const auto picture = [](std::string name, auto luminanceAt) {
        const auto texture = std::make_shared<Texture>(std::move(name), 33, 8);
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                const auto alpha = static_cast<std::uint8_t>((x * 29 + y * 7) % 256);
                const std::uint8_t luminance = luminanceAt(x, y);
                texture->EditRow(y)[x] =
                    alpha == 0 ? Pixel{10, 20, 30, 0} : Pixel{luminance, luminance, luminance, alpha};
            }
        }
        return texture;
    };
    const auto white = picture("White", [](int, int) { return 255; });
    const auto grey = picture("Grey", [](int x, int y) { return (x * 13 + y * 51) % 256; });
    for (const auto& original : {white, grey}) {
        const auto decoded = Texture::DecodePng(original->name, original->EncodePng());
        ASSERT_EQ(decoded->IsOneChannel(), original == white);
        ASSERT_EQ(decoded->IsGrey(), original == grey);
        EXPECT_THROW(decoded->Row(0), std::logic_error);
        EXPECT_THROW(decoded->EditRow(0), std::logic_error);
        EXPECT_EQ(decoded->ShownBounds(), original->ShownBounds());
        const auto shown = [](Pixel pixel) { return pixel.a == 0 ? Pixel{} : pixel; };
        const auto again = Texture::DecodePng("Again", decoded->EncodePng());
        const auto cut = decoded->Cut("Cut", {3, 2, 20, 5});
        EXPECT_FALSE(cut->IsOneChannel() || cut->IsGrey()) << "a cut is for editing";
        for (int y = 0; y < original->Height(); ++y) {
            for (int x = 0; x < original->Width(); ++x) {
                ASSERT_EQ(shown(decoded->At(x, y)), shown(original->At(x, y)))
                    << original->name << " " << x << ", " << y;
                ASSERT_EQ(again->At(x, y), decoded->At(x, y));
                if (x >= 3 && x < 23 && y >= 2 && y < 7) {
                    ASSERT_EQ(cut->At(x - 3, y - 2), decoded->At(x, y));
                }
            }
        }
    }

    const auto tinted = std::make_shared<Texture>("Tinted", 33, 8, Pixel{255, 255, 255, 200});
    tinted->EditRow(7)[32] = {255, 254, 255, 1};
    const auto coloured = Texture::DecodePng("Tinted", tinted->EncodePng());
    EXPECT_FALSE(coloured->IsOneChannel() || coloured->IsGrey()) << "one pixel off grey keeps them all";
    EXPECT_TRUE(std::ranges::equal(coloured->Row(7), tinted->Row(7)));
}

#ifdef __linux__

/// How many of the system's pages under those bytes are resident.
std::size_t ResidentPages(std::span<const std::uint8_t> bytes) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data()) / pageSize * pageSize;
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size());
    std::vector<unsigned char> resident((end - first + pageSize - 1) / pageSize);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return resident.size();
    return static_cast<std::size_t>(std::ranges::count_if(resident, [](unsigned char page) { return page & 1; }));
}

TEST(GlyphPage, IsResidentOnlyWhereItHoldsSomething) {
    Texture page("Glyphs", 1024, 1024, Texture::OneChannel{});
    std::ranges::fill(page.EditCoverageRow(500), 200);
    EXPECT_LE(ResidentPages(page.Coverage()), 2u) << "a page that holds one row of glyphs costs about that row";
    EXPECT_EQ(page.At(1023, 500), (Pixel{255, 255, 255, 200}));
    EXPECT_TRUE(std::ranges::all_of(page.CoverageRow(499), [](std::uint8_t covered) { return covered == 0; }));
    EXPECT_TRUE(std::ranges::all_of(page.CoverageRow(1023), [](std::uint8_t covered) { return covered == 0; }));
}

#endif

std::string BigEndian(std::uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>(value >> shift);
    return text;
}

/// A PNG's signature and header, which are all that a decoder reads before it sets memory aside for the pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height) +
           std::string("\x08\x06\0\0\0", 5) + BigEndian(0);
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
        {PngHeader(1, 1) + "IEND", "The picture 'Hostile' is damaged: "},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            Texture::DecodePng("Hostile", bytes);
            ADD_FAILURE() << reason;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string_view(error.what()).find(reason), std::string_view::npos) << error.what();
        }
    }
}

TEST_F(RenderAssets, OutlinesFollowIslandsAndIgnoreHoles) {
    const auto sprite = Sprite::Create("Islands", Picture({"###.#.", "#.#.#.", "###.##"}, 10), 10, {0, 0});
    sprite->TracePhysicsShapes();
    ASSERT_EQ(sprite->physicsShapes.size(), 2u);
    EXPECT_FLOAT_EQ(SignedArea(sprite->physicsShapes[0]), 9);
    EXPECT_FLOAT_EQ(SignedArea(sprite->physicsShapes[1]), 4);
    EXPECT_EQ(BoundsOf(sprite->physicsShapes[1]), (Rect{4, 0, 2, 3}));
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

TEST_F(RenderAssets, EveryShippedShaderCompiles) {
    Window::EnsureOffscreenContext();
    ASSERT_FALSE(Shader::Names().empty());
    for (const std::string& name : Shader::Names()) EXPECT_TRUE(Renderer::Get().Prepare(Shader::Find(name))) << name;
}

} // namespace
} // namespace Wexmoral
