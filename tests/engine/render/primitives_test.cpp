#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/math/polygon.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_uses.h"
#include "engine/scene/time.h"
#include "render_test.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Wexmoral {
namespace {

using Primitives = RenderTest;

TEST_F(Primitives, OneOrderSpansAllKinds) {
    auto& line = Spawn<LineRenderer>();
    line.points = {{-3, 0}, {3, 0}};
    line.SetWidth(0.5f);
    line.SetColor(Green);
    line.sortingOrder = 2;
    Square({}, Red, 1);
    Spawn<MeshRenderer>().mesh.AddRect({-4, -4, 8, 8}, Blue);
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Green));
    EXPECT_TRUE(Shows({0, 0.7f}, Red));
    EXPECT_TRUE(Shows({0, 2}, Blue));
}

TEST_F(Primitives, SpritesAreUprightFlipAndShowLaterEdits) {
    const auto texture = std::make_shared<Texture>("Corner", 2, 2, Pixel::From(Blue));
    texture->filter = TextureFilter::Point;
    texture->EditRow(1)[0] = Pixel::From(Red);
    auto& sprite = Spawn<SpriteRenderer>({}, Sprite::Create("Corner", texture, 1));
    Draw();
    EXPECT_TRUE(Shows({-0.5f, 0.5f}, Red));

    sprite.flipX = true;
    texture->EditRow(0)[0] = Pixel::From(Green);
    Draw();
    EXPECT_TRUE(Shows({0.5f, 0.5f}, Red));
    EXPECT_TRUE(Shows({0.5f, -0.5f}, Green));
}

TEST_F(Primitives, FilteringLeavesNoDarkFringe) {
    camera->backgroundColor = Color::White;
    const auto texture = std::make_shared<Texture>("Edge", 2, 1);
    texture->EditRow(0)[0] = Pixel::From(Color::White);
    Spawn<SpriteRenderer>({}, Sprite::Create("Edge", texture, 0.5f));
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Color::White));
}

TEST_F(Primitives, ATextureSentAheadShowsWhatItHoldsWhenFirstDrawn) {
    // 4 x 8 units: red below, blue above. The frame after it is queued makes the card's copy, and the next sends a
    // quarter of it.
    const auto texture = std::make_shared<Texture>("Tall", 512, 1024, Pixel::From(Red));
    texture->filter = TextureFilter::Point;
    for (int y = 512; y < 1024; ++y) std::ranges::fill(texture->EditRow(y), Pixel::From(Blue));
    Draw();
    Renderer::Get().SendAhead(texture);
    Draw();
    Draw();
    Draw();
    for (int y = 0; y < 100; ++y) std::ranges::fill(texture->EditRow(y), Pixel::From(Green));

    Spawn<SpriteRenderer>({}, Sprite::Create("Tall", texture, 128));
    Draw();
    EXPECT_TRUE(Shows({0, -3.8f}, Green)) << "edited after it was sent";
    EXPECT_TRUE(Shows({0, -1}, Red));
    EXPECT_TRUE(Shows({0, 2}, Blue)) << "not sent ahead yet";
}

TEST_F(Primitives, APictureThatIsOnlyDrawnGivesItsPixelsBackOnceTheCardHasThemAll) {
    const auto kept = std::make_shared<Texture>("Kept", 4, 4, Pixel::From(Green));
    const auto drawn = std::make_shared<Texture>("Drawn", 4, 4, Pixel::From(Red), PixelUse::DrawOnly);
    Spawn<SpriteRenderer>({-2, 0}, Sprite::Create("Drawn", drawn, 2));
    Spawn<SpriteRenderer>({2, 0}, Sprite::Create("Kept", kept, 2));
    Draw();
    EXPECT_FALSE(drawn->HasPixels());
    EXPECT_THROW(drawn->Row(0), std::logic_error);
    EXPECT_THROW(drawn->EditRow(0), std::logic_error);
    EXPECT_EQ(kept->At(0, 0), Pixel::From(Green));
    Draw();
    EXPECT_TRUE(Shows({-2, 0}, Red)) << "the card's copy stays";
    EXPECT_TRUE(Shows({2, 0}, Green));
}

#ifdef __linux__

/// How many rows from the top a picture that gives back its rows from the bottom still holds.
int RowsHeld(const Texture& texture) {
    int given = 0;
    for (; given < texture.Height(); ++given) {
        try {
            texture.Texels(given, given + 1);
            break;
        } catch (const std::logic_error&) {
        }
    }
    return texture.Height() - given;
}

TEST_F(Primitives, APictureOnlyDrawnSentInSharesGivesBackTheRowsThatTheCardHas) {
    // Sent ahead a quarter a frame, it gives back the pages of the rows that the card has, from the bottom, while
    // the rest stay to be sent, and edited.
    constexpr int Width = 512, Height = 1024;
    const auto tall = std::make_shared<Texture>("Tall", Width, Height, Pixel::From(Blue), PixelUse::DrawOnly);
    tall->filter = TextureFilter::Point;
    const std::span<const std::uint8_t> texels = tall->Texels();
    const std::size_t pageSize = sysconf(_SC_PAGESIZE), rowBytes = 4 * Width;
    Draw(); // the device, which takes what is sent ahead, comes with the first frame
    Renderer::Get().SendAhead(tall);
    std::vector<int> held;
    while (tall->HasPixels() || RowsHeld(*tall) > 0) {
        ASSERT_LT(held.size(), 8u) << "it is sent in shares: " << ::testing::PrintToString(held);
        held.push_back(RowsHeld(*tall));
        // Rows given back leave at most the pages that they share with the allocator's words before them and with the
        // first row still held.
        EXPECT_LE(ResidentPages(texels), (held.back() * rowBytes + pageSize - 1) / pageSize + 2) << held.back();
        if (held.back() < Height) {
            EXPECT_THROW(tall->Row(Height - held.back() - 1), std::logic_error);
            EXPECT_THROW(tall->EditRow(0), std::logic_error);
        }
        for (int y = Height - 32; y < Height; ++y) std::ranges::fill(tall->EditRow(y), Pixel::From(Green));
        Draw();
    }
    EXPECT_EQ(held, (std::vector<int>{Height, Height, Height, 768, 512, 256}))
        << "queued, its copy made, then a quarter a frame";
    Spawn<SpriteRenderer>({5, 0}, Sprite::Create("Tall", tall, 128));
    Draw();
    EXPECT_TRUE(Shows({5, -3}, Blue));
    EXPECT_TRUE(Shows({5, 3.9f}, Green)) << "the rows edited before they were sent";
}

// The card's copy of a picture with smaller levels is made with room for them from the start: made for one level, it
// was made again when they came, and the software rasteriser held both at once, a backdrop's worth more at a scene's
// first frame.
TEST_F(Primitives, APictureSentWholeWithItsSmallerLevelsIsMadeOnceOnTheCard) {
    constexpr int Width = 1536, Height = 864;
    constexpr double PictureBytes = 4.0 * Width * Height;
    const auto picture = [&](const char* name, Color colour) {
        return std::make_shared<Texture>(name, Width, Height, Pixel::From(colour), PixelUse::DrawOnly);
    };
    // The first one drawn also brings its program.
    Spawn<SpriteRenderer>({0, -3}, Sprite::Create("First", picture("First", Blue), 128));
    Draw();
    ForgetResidentPeak();
    const std::uint64_t before = KernelMemory("VmRSS:");
    const auto second = picture("Second", Green);
    Spawn<SpriteRenderer>({0, 3}, Sprite::Create("Second", second, 128));
    Draw();
    EXPECT_TRUE(Shows({0, 3}, Green));
    EXPECT_FALSE(second->HasPixels());
    // Its own pixels until they are sent, and the card's copy with its levels, a third more: 2.33 pictures.
    EXPECT_LT(static_cast<double>(KernelMemory("VmHWM:") - before), 2.8 * PictureBytes);
}

#endif

// A coloured picture sent in shares had its smaller levels built by the card, with a blit that the software rasteriser
// compiles when first used: 151 to 165 ms in a frame of the launch's splash, for the first flag sent so. Now they are
// built here however it is sent, from its bands as they pass or from its pixels kept, unless the device says otherwise.
TEST_F(Primitives, APicturesSmallerLevelsAreBuiltHereWhetherItIsSentWholeOrInShares) {
    const std::string png = Content::Get().Read("art/backdrops/MapBackground_ChapterThree.png");
    Draw(); // the context, current from here on
    struct Case {
        const char* name;
        PixelUse use;
        bool inShares;
        bool levelsHere;
        int builtByTheCard;
    };
    const Case cases[] = {
        {"kept compressed, whole", PixelUse::DrawOnly, false, true, 0},
        {"kept compressed, in shares", PixelUse::DrawOnly, true, true, 0},
        {"decoded and kept, in shares", PixelUse::Kept, true, true, 0},
        {"kept compressed, in shares, to a device that builds them itself", PixelUse::DrawOnly, true, false, 1},
        {"decoded and kept, whole, to that device", PixelUse::Kept, false, false, 1},
    };
    for (const Case& test : cases) {
        const DeviceWay levels(&Gl::DeviceTraits::buildLevelsHere, test.levelsHere);
        Gl::TextureCache cache(Renderer::Get().Traits());
        const auto picture = Texture::DecodePng(test.name, png, test.use);
        picture->filter = TextureFilter::Mipmapped;
        ASSERT_EQ(picture->Format(), TexelFormat::Colour);
        cache.QueueAhead(picture, !test.inShares);
        // A sixth of the picture a frame, after the frame that queues it and the one that makes its copy.
        for (int frame = 0; frame < 10; ++frame) cache.SendAhead(1536 * 144);
        EXPECT_EQ(cache.LevelsBuiltByTheCard(), test.builtByTheCard) << test.name;
    }
}

TEST_F(Primitives, APictureOnlyDrawnIsPremultipliedWhereItLiesWhenSentWhole) {
    // Colour and grey at every coverage over black: the card is sent the same texels whether the picture keeps its
    // pixels, which stay straight and are premultiplied into a copy, or gives them back once sent, which need none.
    constexpr int Side = 64;
    Draw(); // the context, current from here on
    Gl::TextureCache cache(Renderer::Get().Traits());
    for (const TexelFormat format : {TexelFormat::Colour, TexelFormat::Grey}) {
        const auto made = [&](PixelUse use) {
            const auto picture = std::make_shared<Texture>("Half", Side, Side, format, use);
            picture->filter = TextureFilter::Point;
            for (int y = 0; y < Side; ++y) {
                const std::span<std::uint8_t> row = picture->EditTexels(y);
                for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(y * 4 + i * 37);
            }
            return picture;
        };
        const auto kept = made(PixelUse::Kept), drawn = made(PixelUse::DrawOnly);
        const std::vector<std::uint8_t> straight(kept->Texels().begin(), kept->Texels().end());

        const std::size_t before = cache.CopiedBytes();
        cache.Bind(kept.get());
        EXPECT_EQ(cache.CopiedBytes() - before, straight.size());
        EXPECT_TRUE(std::ranges::equal(kept->Texels(), straight)) << "a kept picture's pixels stay straight";
        cache.Bind(drawn.get());
        EXPECT_EQ(cache.CopiedBytes() - before, straight.size()) << "no copy for the picture that gives them back";
        EXPECT_FALSE(drawn->HasPixels());

        auto& sprite = Spawn<SpriteRenderer>({}, Sprite::Create("Kept", kept, 4));
        Draw();
        const TexturePtr seen = frame;
        sprite.sprite = Sprite::Create("Drawn", made(PixelUse::DrawOnly), 4);
        Draw();
        EXPECT_TRUE(SamePicture(*seen, *frame)) << (format == TexelFormat::Grey ? "grey" : "colour");
        sprite.Object().DestroyImmediately();
    }
}

TEST_F(Primitives, APictureOnlyDrawnIsSentFromItsCompressedDataAsItsTwinKeptInMemoryIs) {
    // Of each format, of an odd number of rows, sent whole in the frame that first draws it or ahead a share a frame,
    // its smaller levels built here or by the card, and sent again once its copy has gone: drawn at its size and at an
    // eighth of it, it shows what the same picture decoded to be kept shows.
    constexpr int Width = 512, Height = 601;
    Draw(); // the device, whose ways the loop sets, comes with the first frame
    std::uint32_t seed = 2027;
    const auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24); };
    for (const TexelFormat format : {TexelFormat::Colour, TexelFormat::Grey, TexelFormat::Coverage}) {
        const auto source = std::make_shared<Texture>("Source", Width, Height);
        for (int y = 0; y < Height; ++y) {
            for (Pixel& pixel : source->EditRow(y)) {
                const std::uint8_t grey = format == TexelFormat::Coverage ? 255 : next();
                pixel = format == TexelFormat::Colour ? Pixel{next(), next(), next(), next()}
                                                      : Pixel{grey, grey, grey, next()};
            }
        }
        const std::string png = source->EncodePng();
        for (const auto& way : {std::pair{true, false}, {true, true}, {false, false}, {false, true}}) {
            // Named, not bound: the lambdas below capture them.
            const bool levelsHere = way.first;
            const bool inShares = way.second;
            const std::string where = fmt::format("{} {}{}", static_cast<int>(format), inShares ? "in shares" : "whole",
                                                  levelsHere ? "" : ", levels by the card");
            const DeviceWay levels(&Gl::DeviceTraits::buildLevelsHere, levelsHere);
            const auto shown = [&](const TexturePtr& picture) {
                if (inShares) Renderer::Get().SendAhead(picture);
                for (int frame = 0; inShares && frame < 4; ++frame) Draw();
                auto& whole = Spawn<SpriteRenderer>({-3, 0}, Sprite::Create("Whole", picture, 20));
                auto& small = Spawn<SpriteRenderer>({5, 0}, Sprite::Create("Small", picture, 160));
                Draw();
                whole.Object().DestroyImmediately();
                small.Object().DestroyImmediately();
                return frame;
            };
            const auto drawn = Texture::DecodePng("Drawn", png, PixelUse::DrawOnly);
            ASSERT_TRUE(drawn->KeepsCompressed()) << where;
            ASSERT_EQ(drawn->Format(), format) << where;
            const TexturePtr expected = shown(Texture::DecodePng("Kept", png));
            EXPECT_TRUE(SamePicture(*expected, *shown(drawn))) << where;
            EXPECT_THROW(drawn->Row(0), std::logic_error) << "its pixels are for the card alone";
            Renderer::Get().LetGoOfCopy(*drawn);
            EXPECT_TRUE(SamePicture(*expected, *shown(drawn))) << where << ", sent again";
        }
    }
    // One that gave back its pixels as they were sent cannot be sent again.
    const auto givenBack = std::make_shared<Texture>("Given back", 4, 4, Pixel::From(Red), PixelUse::DrawOnly);
    Spawn<SpriteRenderer>({}, Sprite::Create("Given back", givenBack, 4));
    Draw();
    EXPECT_FALSE(givenBack->CanBeSentAgain());
    EXPECT_THROW(Renderer::Get().LetGoOfCopy(*givenBack), std::logic_error);
}

#ifdef __linux__

TEST_F(Primitives, ABackdropOnlyDrawnHoldsABandOfItsPixelsBesideItsCompressedDataAsItIsSent) {
    // Decoded, and sent whole in the frame that first draws it or ahead a share a frame: the card's copy, made with
    // room for its smaller levels (a third more), and the first of those where it is built here from the bands (a
    // quarter), stand beside a band's texels and the compressed data, 1.66 to 1.70 pictures in all. Its pixels
    // decoded whole stood beside the copy: 2.24 to 2.51.
    const std::string png = Content::Get().Read("art/backdrops/MapBackground_ChapterThree.png");
    constexpr double PictureBytes = 4.0 * 1536 * 864;
    // The first one drawn also brings its program.
    Spawn<SpriteRenderer>({0, -3}, Sprite::Create("First", Texture::DecodePng("First", png, PixelUse::DrawOnly), 128));
    Draw();
    for (const bool inShares : {false, true}) {
        Draw(); // which lets go of the copy before
        ForgetResidentPeak();
        const auto before = static_cast<double>(KernelMemory("VmRSS:"));
        const auto backdrop = Texture::DecodePng("Backdrop", png, PixelUse::DrawOnly);
        ASSERT_TRUE(backdrop->KeepsCompressed());
        if (inShares) Renderer::Get().SendAhead(backdrop);
        for (int frame = 0; inShares && frame < 12; ++frame) Draw();
        auto& sprite = Spawn<SpriteRenderer>({0, 3}, Sprite::Create("Backdrop", backdrop, 128));
        Draw();
        const double grown = static_cast<double>(KernelMemory("VmHWM:")) - before;
        EXPECT_LT(grown, 1.9 * PictureBytes) << (inShares ? "in shares" : "whole");
        sprite.Object().DestroyImmediately();
    }
}

// A scene's first frame made the pictures that its camera draws through beside all else that it did: in the window a
// fight's 4-sample pictures of floats took 60 ms of its first frame. Made ahead, in the frame before, that frame finds
// them; made for nothing, they go after the next frame.
TEST_F(Primitives, TargetsMadeAheadAreTakenByTheNextCameraThatDrawsThroughPicturesOrGoAfterTheNextFrame) {
    constexpr int Width = 1280, Height = 720;
    options.screenSize = {Width, Height};
    RestartEngine();
    Renderer::Get().antiAliasingSamples = 4;
    constexpr double SampleBytes = 8.0 * 4 * Width * Height;
    const Renderer::SceneKind arena{.floats = true, .samples = 4};
    const auto straightToTheScreen = [] {
        auto& menu = Spawn<Camera>();
        menu.allowHdr = false;
        menu.allowMsaa = false;
        return &menu;
    };
    Square({}, Red);
    for (const bool ahead : {false, true}) {
        Camera* menu = straightToTheScreen();
        Draw();
        if (ahead) {
            ASSERT_TRUE(Renderer::Get().MakeTargetsAhead(arena));
            Draw();
            EXPECT_TRUE(Renderer::Get().HasTargetsAhead()) << "a camera drawn straight to the screen takes none";
        }
        menu->Object().DestroyImmediately();
        camera = &Spawn<Camera>();
        ForgetResidentPeak();
        const auto before = static_cast<double>(KernelMemory("VmRSS:"));
        Draw();
        const double grown = static_cast<double>(KernelMemory("VmHWM:")) - before;
        EXPECT_FALSE(Renderer::Get().HasTargetsAhead());
        EXPECT_TRUE(Shows({0, 0}, Red));
        if (ahead) {
            EXPECT_LT(grown, 0.5 * SampleBytes) << "its first frame made no samples of its own";
        } else {
            EXPECT_GT(grown, SampleBytes);
        }
        EXPECT_FALSE(Renderer::Get().MakeTargetsAhead(arena)) << "beside a camera's own, two sets at once";
        camera->Object().DestroyImmediately();
    }

    straightToTheScreen();
    Draw();
    ASSERT_TRUE(Renderer::Get().MakeTargetsAhead(arena));
    Draw();
    EXPECT_TRUE(Renderer::Get().HasTargetsAhead());
    Draw();
    EXPECT_FALSE(Renderer::Get().HasTargetsAhead()) << "none took them in the frame after the one that made them";
}

#endif

TEST(Premultiply, RoundsEveryChannelTimesAlphaToTheNearestStep) {
    // Every colour value under every alpha, each colour channel apart, so that a carry between them shows.
    std::vector<Pixel> row;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
            row.push_back({byte(value), byte(255 - value), byte(value ^ 0x5A), byte(alpha)});
        }
    }
    std::vector<Pixel> premultiplied(row.size());
    Gl::Premultiply(row, premultiplied.data());
    const auto expected = [](std::uint8_t channel, std::uint8_t alpha) {
        return static_cast<std::uint8_t>(std::lround(channel * alpha / 255.0));
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Pixel in = row[i], out = premultiplied[i];
        ASSERT_EQ(out, (Pixel{expected(in.r, in.a), expected(in.g, in.a), expected(in.b, in.a), in.a}))
            << "colour " << int(in.r) << " alpha " << int(in.a);
    }
}

TEST(Halved, TakesTheRoundedMeanOfEachBlockChannelByChannel) {
    const auto grey = [](std::uint8_t v) { return Pixel{v, v, v, v}; };
    struct Case {
        int width, height;
        std::vector<Pixel> pixels, halved;
    };
    const Case cases[] = {
        // Each channel apart, with sums that would carry into the next one, and halves rounded up.
        {2, 2, {{255, 0, 1, 255}, {255, 0, 2, 255}, {255, 0, 2, 0}, {254, 0, 1, 0}}, {{255, 0, 2, 128}}},
        // An odd last column is left out; a single row is its own neighbour.
        {5, 1, {grey(10), grey(20), grey(30), grey(40), grey(250)}, {grey(15), grey(35)}},
        {1, 3, {grey(9), grey(3), grey(200)}, {grey(6)}},
        {1, 1, {grey(7)}, {grey(7)}},
    };
    // A picture of coverage alone, or of grey, halves as its coloured twin's channels do.
    const auto alphas = [](const std::vector<Pixel>& pixels) {
        std::vector<std::uint8_t> coverage;
        for (const Pixel& pixel : pixels) coverage.push_back(pixel.a);
        return coverage;
    };
    const auto greys = [](const std::vector<Pixel>& pixels) {
        std::vector<Texture::Grey> kept;
        for (const Pixel& pixel : pixels) kept.push_back({pixel.r, pixel.a});
        return kept;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gl::Halved(c.pixels, c.width, c.height), c.halved) << c.width << "x" << c.height;
        EXPECT_EQ(Gl::Halved(std::span<const std::uint8_t>(alphas(c.pixels)), c.width, c.height), alphas(c.halved))
            << c.width << "x" << c.height;
        EXPECT_EQ(Gl::Halved(std::span<const Texture::Grey>(greys(c.pixels)), c.width, c.height), greys(c.halved))
            << c.width << "x" << c.height;
    }
}

TEST(HalvedByRows, BuildsTheHalfOfRowsTakenInBandsOfAnyHeightAsFromTheWholePicture) {
    // Sizes odd and even, of a single row or column, cut into bands that end between the two rows of a block or not.
    std::uint32_t seed = 12345;
    const auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24); };
    for (const auto& size : {std::pair{7, 5}, {6, 4}, {5, 1}, {1, 3}, {1, 1}, {33, 18}}) {
        // Named, not bound: the lambdas below capture them.
        const int width = size.first;
        const int height = size.second;
        std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height);
        for (Pixel& pixel : pixels) pixel = {next(), next(), next(), next()};
        for (const auto& band : {std::pair{1, Gl::HalvedByRows::Order::FromTheBottom},
                                 {2, Gl::HalvedByRows::Order::FromTheBottom},
                                 {3, Gl::HalvedByRows::Order::FromTheBottom},
                                 {5, Gl::HalvedByRows::Order::FromTheBottom},
                                 {height, Gl::HalvedByRows::Order::FromTheBottom},
                                 {1, Gl::HalvedByRows::Order::FromTheTop},
                                 {2, Gl::HalvedByRows::Order::FromTheTop},
                                 {3, Gl::HalvedByRows::Order::FromTheTop},
                                 {height, Gl::HalvedByRows::Order::FromTheTop}}) {
            const int bandRows = band.first;
            const Gl::HalvedByRows::Order order = band.second;
            // From the top, the bands come from the top down, each laid out from its bottom row as the card takes it.
            const bool fromTheTop = order == Gl::HalvedByRows::Order::FromTheTop;
            const auto halvedInBands = [&](TexelFormat format, std::span<const std::uint8_t> picture) {
                Gl::HalvedByRows half(format, width, height, order);
                const std::size_t rowBytes = picture.size() / height;
                for (int first = 0; first < height; first += bandRows) {
                    const int rows = std::min(bandRows, height - first);
                    const int bottom = fromTheTop ? height - first - rows : first;
                    half.Take(picture.subspan(bottom * rowBytes, rows * rowBytes));
                }
                return std::vector<std::uint8_t>(half.Level().begin(), half.Level().end());
            };
            const auto bytes = [](const auto& texels) {
                const auto* data = reinterpret_cast<const std::uint8_t*>(texels.data());
                return std::vector<std::uint8_t>(data, data + texels.size() * sizeof(texels[0]));
            };
            std::vector<std::uint8_t> coverage;
            std::vector<Texture::Grey> greys;
            for (const Pixel& pixel : pixels) {
                coverage.push_back(pixel.a);
                greys.push_back({pixel.r, pixel.a});
            }
            const std::string where =
                fmt::format("{}x{} in bands of {}{}", width, height, bandRows, fromTheTop ? " from the top" : "");
            EXPECT_EQ(halvedInBands(TexelFormat::Colour, bytes(pixels)), bytes(Gl::Halved(pixels, width, height)))
                << where;
            EXPECT_EQ(halvedInBands(TexelFormat::Grey, bytes(greys)),
                      bytes(Gl::Halved(std::span<const Texture::Grey>(greys), width, height)))
                << where;
            EXPECT_EQ(halvedInBands(TexelFormat::Coverage, coverage),
                      Gl::Halved(std::span<const std::uint8_t>(coverage), width, height))
                << where;
        }
    }
}

TEST_F(Primitives, AWhiteOrGreyPictureDrawsAsItsColouredTwinSentWholeOrInShares) {
    // Stripes a pixel wide of every coverage, drawn at a sixteenth of their size: the smaller levels are built from
    // the channels kept, also for a picture sent ahead a share a frame, here or by the card.
    constexpr int Side = 512;
    Draw(); // the device, whose ways the loop sets, comes with the first frame
    for (const auto& [luminance, levelsHere] :
         {std::pair<std::uint8_t, bool>{255, true}, {140, true}, {255, false}, {140, false}}) {
        const DeviceWay levels(&Gl::DeviceTraits::buildLevelsHere, levelsHere);
        const auto stripes = std::make_shared<Texture>("Stripes", Side, Side, Pixel{});
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; x += 2) {
                const auto shade = static_cast<std::uint8_t>(luminance == 255 ? 255 : luminance - x % 7);
                stripes->EditRow(y)[x] = {shade, shade, shade, static_cast<std::uint8_t>(y / 2)};
            }
        }
        for (const bool inShares : {false, true}) {
            const std::string png = stripes->EncodePng();
            const auto kept = Texture::DecodePng("Kept", png, PixelUse::DrawOnly);
            ASSERT_EQ(kept->Format(), luminance == 255 ? TexelFormat::Coverage : TexelFormat::Grey);
            // What it keeps of each pixel, as its twin decoded to be read keeps it.
            const auto read = Texture::DecodePng("Read", png);
            const auto coloured = std::make_shared<Texture>("Coloured", Side, Side, Pixel{});
            for (int y = 0; y < Side; ++y) {
                for (int x = 0; x < Side; ++x) coloured->EditRow(y)[x] = read->At(x, y);
            }
            if (inShares) Renderer::Get().SendAhead(kept);
            for (int frame = 0; inShares && frame < 4; ++frame) Draw();
            auto& sprite = Spawn<SpriteRenderer>({}, Sprite::Create("Kept", kept, 16 * 20));
            Draw();
            EXPECT_FALSE(kept->HasPixels()) << "its channels go once the card has them all";
            const TexturePtr seen = frame;
            sprite.sprite = Sprite::Create("Coloured", coloured, 16 * 20);
            Draw();
            EXPECT_TRUE(SamePicture(*seen, *frame))
                << int(luminance) << (inShares ? " in shares" : " whole") << (levelsHere ? "" : ", by the card");
            sprite.Object().DestroyImmediately();
        }
    }
}

TEST_F(Primitives, ATextureDrawnMuchSmallerThanItIsShowsItsMean) {
    // Black and white stripes a pixel wide, sent whole as it is first drawn, at a sixteenth of their size: every
    // smaller level must be there, and right, or the card samples black or a stripe.
    const auto texture = std::make_shared<Texture>("Stripes", 256, 256, Pixel::From(Color::Black));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; x += 2) texture->EditRow(y)[x] = Pixel::From(Color::White);
    }
    Spawn<SpriteRenderer>({}, Sprite::Create("Stripes", texture, 16 * 20));
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Color{0.5f, 0.5f, 0.5f}, 0.05f));
}

TEST_F(Primitives, SlicingKeepsTheBorderWeight) {
    const auto texture = std::make_shared<Texture>("Frame", 3, 3, Pixel::From(Red));
    texture->filter = TextureFilter::Point;
    texture->EditRow(1)[1] = Pixel::From(Blue);
    const auto sprite = Sprite::Create("Frame", texture, 2);
    sprite->border = Insets::All(1);
    Spawn<SpriteRenderer>({}, sprite).slicedSize = Vec2{12, 4};
    Draw();
    EXPECT_TRUE(Shows({5.7f, 0}, Red));
    EXPECT_TRUE(Shows({5.3f, 1.3f}, Blue));
    EXPECT_TRUE(Shows({0, 1.7f}, Red));
}

TEST_F(Primitives, OnlyALocalLineFollowsItsObjectsScale) {
    auto& line = Spawn<LineRenderer>();
    line.Object().SetLocalScale(3);
    line.points = {{-1, 0}, {1, 0}};
    line.SetWidth(1);
    Draw();
    EXPECT_TRUE(Shows({0, 1.2f}, Color::Black));
    line.worldSpace = false;
    Draw();
    EXPECT_TRUE(Shows({2.8f, 1.2f}, Color::White));
}

TEST_F(Primitives, ATrailHoldsStillInAPauseAndThenRunsOut) {
    auto& trail = Spawn<TrailRenderer>({-6, 0});
    trail.time = 0.25f;
    trail.SetWidth(0.5f);
    for (int i = 1; i <= 30; ++i) {
        trail.Object().SetPosition({-6 + 0.4f * i, 0});
        RunFrames();
    }
    Time::SetScale(0);
    RunSeconds(1);
    Draw();
    EXPECT_TRUE(Shows({0.5f, 0}, Color::White));
    EXPECT_TRUE(Shows({-0.5f, 0}, Color::Black));

    Time::SetScale(1);
    RunSeconds(0.3);
    Draw();
    EXPECT_TRUE(Shows({5.5f, 0}, Color::Black));
}

TEST_F(Primitives, ParticlesTurnClockwiseAndAgeOnTheirOwnClock) {
    auto& scaled = Spawn<ParticleSystem>();
    auto& unscaled = Spawn<ParticleSystem>();
    unscaled.unscaledTime = true;
    scaled.Emit({.lifetime = 0.2f, .size = {6, 0.5f}, .rotation = 45});
    unscaled.Emit({.lifetime = 0.2f});
    Time::SetScale(0);
    RunSeconds(0.3);
    Draw();
    EXPECT_TRUE(unscaled.particles.empty());
    EXPECT_TRUE(Shows({1.5f, -1.5f}, Color::White));
    EXPECT_TRUE(Shows({1.5f, 1.5f}, Color::Black));
}

TEST_F(Primitives, ALinkedProgramKeepsNoStagesAndOneGivenBackIsCompiledAgainWhereItIsDrawn) {
    Square({-3, 0}, Color::White);
    Square({3, 0}, Color::White, 0, Material::Create("Wexmoral/TwoD/NeonSprite"));
    Draw();
    const TexturePtr first = frame;
    const Gl::ShaderCensus drawn = Renderer::Get().CountShaders();
    EXPECT_GE(drawn.programs, 2);
    EXPECT_EQ(drawn.stages, 0);

    Renderer::Get().KeepOnlyProgramsOf({});
    EXPECT_EQ(Renderer::Get().CountShaders().programs, drawn.programs - 1);
    const int compiled = Renderer::Get().ProgramsCompiled();
    Draw();
    EXPECT_EQ(Renderer::Get().ProgramsCompiled(), compiled + 1);
    EXPECT_TRUE(SamePicture(*first, *frame));
    EXPECT_EQ(Renderer::Get().CountShaders().programs, drawn.programs);
}

/// A device of the test's own, whose clock gains a step at each reading: that is how long each program's stages take
/// to compile. Made once the renderer's context is.
struct SteppedDevice {
    static constexpr double Compiled = 0.01, FoundInTheDriversCache = 0.00001;

    /// A 16 x 16 picture of a square drawn with the material.
    TexturePtr Draw(const Material& material) {
        Gl::RenderTarget target;
        DrawInto(target, material);
        return target.ReadBack();
    }

    /// A square drawn with the material and the picture, where there is one, into a 16 x 16 target of those texels
    /// and samples.
    void DrawInto(Gl::RenderTarget& target, const Material& material, const Texture* picture = nullptr,
                  Gl::Format format = Gl::Format::Bytes, int samples = 1) {
        target.Resize(16, 16, format, samples);
        DrawOnto(target.AsSurface(), material, picture);
    }

    void DrawOnto(const Gl::Surface& target, const Material& material, const Texture* picture = nullptr) {
        DrawList list;
        list.Reset(UnitRect);
        Mesh& quad = list.Scratch();
        quad.AddRect(UnitRect, Color::White);
        list.Add(quad, {}, {.material = &material, .texture = picture});
        device.Draw(list, target);
    }

    /// Compiles the material's stages ahead, each taking that long: `Compiled`, or `FoundInTheDriversCache`.
    void CompileAhead(const Material& material, double stepSeconds) {
        step = stepSeconds;
        device.CompileAhead(material.shader);
    }

    double now = 0, step = 0;
    Gl::Device device{[this] { return now += step; }};
};

TEST_F(Primitives, AProgramWhoseStagesWereCompiledIsMadeAgainFromItsBinaryAndDrawsAlike) {
    Draw(); // for the renderer's context
    SteppedDevice stepped;
    Gl::Device& device = stepped.device;
    // Properties of each kind that a draw sets, read where the picture shows them.
    const MaterialPtr material = MaterialOf(R"(uniform vec4 _Tint;
uniform float _Gain;
uniform sampler2D _Second;
vec4 Shade() { return vec4(texture(_Second, vUv).rgb * _Tint.rgb * _Gain + vec3(vUv, 0.0) * 0.25, 1.0); })");
    material->SetColor("_Tint", Color{0.5f, 0.75f, 1});
    material->SetFloat("_Gain", 0.8f);
    material->SetTexture("_Second", std::make_shared<Texture>("Second", 2, 2, Pixel{255, 128, 64, 255}));
    const MaterialPtr faulty = MaterialOf("vec4 Shade() { return undeclared; }");
    stepped.step = SteppedDevice::FoundInTheDriversCache;
    const TexturePtr linked = stepped.Draw(*material);
    ASSERT_EQ(device.ProgramsRemade(), 0);

    struct Case {
        const char* what;
        double stageSeconds;
        bool remakes;
        const MaterialPtr& drawn;
        int remade;
    };
    const Case cases[] = {
        {"compiled", SteppedDevice::Compiled, true, material, 1},
        {"found in the driver's cache", SteppedDevice::FoundInTheDriversCache, true, material, 0},
        {"not remade on this device", SteppedDevice::Compiled, false, material, 0},
        {"failed to compile", SteppedDevice::Compiled, true, faulty, 0},
    };
    for (const Case& linking : cases) {
        SCOPED_TRACE(linking.what);
        device.Release(*material->shader);
        device.Traits().remakeCompiledProgramsFromBinary = linking.remakes;
        stepped.step = linking.stageSeconds;
        const int remade = device.ProgramsRemade();
        EXPECT_EQ(device.CompileAhead(linking.drawn->shader), true);
        EXPECT_EQ(device.ProgramsRemade() - remade, linking.remade);
        if (linking.drawn != material) {
            EXPECT_FALSE(device.ProgramFor(linking.drawn->shader).IsUsable());
            EXPECT_EQ(TakeLogged("does not compile"), 1);
            continue;
        }
        EXPECT_TRUE(SamePicture(*linked, *stepped.Draw(*material)));
    }
    // What was made again left nothing behind: the driver holds the one program that draws, and no stage.
    EXPECT_EQ(device.CountShaders().programs, 1);
    EXPECT_EQ(device.CountShaders().stages, 0);
}

TEST_F(Primitives, FreePagesAreGivenBackAfterTheFirstDrawWithAProgramWhoseStagesWereCompiled) {
    Draw(); // for the renderer's context
    SteppedDevice stepped;
    Gl::Device& device = stepped.device;
    const MaterialPtr compiled = MaterialOf("vec4 Shade() { return vColor; }");
    const MaterialPtr found = MaterialOf("vec4 Shade() { return vColor.bgra; }");
    stepped.CompileAhead(*compiled, SteppedDevice::Compiled);
    stepped.CompileAhead(*found, SteppedDevice::FoundInTheDriversCache);

    const auto givesBack = [&](const Material& drawn, bool way) {
        device.Traits().givePagesBackAfterFirstDraws = way;
        device.BeginFrame();
        const int before = device.PagesGivenBackAfterFirstDraws();
        stepped.Draw(drawn);
        return device.PagesGivenBackAfterFirstDraws() - before;
    };
    EXPECT_EQ(givesBack(*found, true), 0) << "found in the driver's cache";
    EXPECT_EQ(givesBack(*compiled, false), 0) << "not on this device";
    device.Release(*compiled->shader);
    stepped.CompileAhead(*compiled, SteppedDevice::Compiled);
    EXPECT_EQ(givesBack(*compiled, true), 1) << "compiled, and first drawn";
    EXPECT_EQ(givesBack(*compiled, true), 0) << "drawn before";
}

TEST_F(Primitives, FreePagesAreGivenBackAfterEachDrawWithAProgramWhoseStagesWereCompiledInAWayNewToIt) {
    // The rasteriser compiles a program's machine code again for each kind of target and picture and each blend that
    // it is drawn with.
    Draw(); // for the renderer's context
    SteppedDevice stepped;
    Gl::Device& device = stepped.device;
    const MaterialPtr material = MaterialOf("vec4 Shade() { return MainTexture(vUv) * vColor; }");
    stepped.CompileAhead(*material, SteppedDevice::Compiled);
    const auto picture = [](TexelFormat format, int width, TextureFilter filter = TextureFilter::Mipmapped,
                            int height = 16) {
        auto texture = std::make_shared<Texture>("Picture", width, height, format);
        texture->filter = filter;
        return texture;
    };
    const TexturePtr coverage = picture(TexelFormat::Coverage, 16), grey = picture(TexelFormat::Grey, 16),
                     colour = picture(TexelFormat::Colour, 16), wider = picture(TexelFormat::Colour, 32),
                     uneven = picture(TexelFormat::Colour, 12),
                     point = picture(TexelFormat::Colour, 16, TextureFilter::Point),
                     texel = picture(TexelFormat::Colour, 1, TextureFilter::Mipmapped, 1);
    Gl::RenderTarget target, source;
    source.Resize(16, 16, Gl::Format::Bytes);
    const auto givesBack = [&](const auto& draw) {
        device.BeginFrame();
        const int before = device.PagesGivenBackAfterFirstDraws();
        draw();
        return device.PagesGivenBackAfterFirstDraws() - before;
    };

    struct Case {
        const char* what;
        const Texture* picture;
        Gl::Format format;
        int samples;
        int givesBack;
    };
    const Case cases[] = {
        {"first drawn", coverage.get(), Gl::Format::Bytes, 1, 1},
        {"drawn so before", coverage.get(), Gl::Format::Bytes, 1, 0},
        {"a grey picture", grey.get(), Gl::Format::Bytes, 1, 1},
        {"a coloured one", colour.get(), Gl::Format::Bytes, 1, 1},
        {"one of another size, its sides powers of two too", wider.get(), Gl::Format::Bytes, 1, 0},
        // A fight's grip of 256 x 256 compiled for 200 ms where the gun's magazine bar of one texel had drawn.
        {"a single texel, with no smaller level to sample", texel.get(), Gl::Format::Bytes, 1, 1},
        {"a side that is not a power of two", uneven.get(), Gl::Format::Bytes, 1, 1},
        {"another sampling", point.get(), Gl::Format::Bytes, 1, 1},
        {"into floats", colour.get(), Gl::Format::Float, 1, 1},
        {"into several samples", colour.get(), Gl::Format::Float, 4, 1},
        {"each of those again", uneven.get(), Gl::Format::Bytes, 1, 0},
    };
    for (const Case& drawn : cases) {
        EXPECT_EQ(givesBack([&] { stepped.DrawInto(target, *material, drawn.picture, drawn.format, drawn.samples); }),
                  drawn.givesBack)
            << drawn.what;
    }
    // The window's own picture keeps its channels in an order of its own: a fight's kept backdrop, of bytes, compiled
    // for 70 ms where the menu had drawn the same kind of picture straight to the window.
    EXPECT_EQ(givesBack([&] { stepped.DrawOnto({0, 16, 16}, *material, coverage.get()); }), 1) << "into the window";
    EXPECT_EQ(givesBack([&] { stepped.DrawOnto({0, 16, 16}, *material, coverage.get()); }), 0) << "there again";

    // The device's own copy, drawn over a target and then laid under what it holds: another blend.
    target.Resize(16, 16, Gl::Format::Bytes);
    EXPECT_EQ(givesBack([&] { device.CopyExact(source, target.AsSurface()); }), 1) << "copied";
    EXPECT_EQ(givesBack([&] { device.CopyUnder(source, target.AsSurface()); }), 1) << "laid under";
    EXPECT_EQ(givesBack([&] { device.CopyExact(source, target.AsSurface()); }), 0) << "copied again";

    // Given back, its name may go to another program, which starts with no ways drawn.
    device.Release(*material->shader);
    device.CompileAhead(material->shader);
    EXPECT_EQ(givesBack([&] { stepped.DrawInto(target, *material, coverage.get()); }), 1) << "compiled again";
    // Linked again from the driver's cache of its own compile, which holds machine code for the ways drawn in alone.
    device.Release(*material->shader);
    stepped.CompileAhead(*material, SteppedDevice::FoundInTheDriversCache);
    EXPECT_EQ(givesBack([&] { stepped.DrawInto(target, *material, grey.get()); }), 1) << "its stages found again";
    // As a second match links its programs again: the cache holds the machine code of the ways drawn in since.
    device.Release(*material->shader);
    device.CompileAhead(material->shader);
    EXPECT_EQ(givesBack([&] { stepped.DrawInto(target, *material, grey.get()); }), 0) << "found again, a way drawn in";
    EXPECT_EQ(givesBack([&] { stepped.DrawInto(target, *material, point.get()); }), 1) << "found again, a new way";
}

TEST_F(Primitives, AWayDrawnAheadCompilesWhereTheRasteriserWouldAndNotAgainWhereItIsFirstDrawn) {
    Draw(); // for the renderer's context
    SteppedDevice stepped;
    Gl::Device& device = stepped.device;
    const auto materialOf = [](std::string_view source, TexturePtr picture) {
        const MaterialPtr material = MaterialOf(source);
        material->SetTexture(MainTextureId, std::move(picture));
        return material;
    };
    const auto picture = [](int width, Pixel fill) {
        auto texture = std::make_shared<Texture>("Picture", width, 16, fill);
        texture->filter = TextureFilter::Bilinear;
        return texture;
    };
    // The second's width is no power of two, which the rasteriser addresses apart.
    const TexturePtr own = picture(16, {255, 128, 64, 255}), alike = picture(16, {10, 20, 30, 255}),
                     uneven = picture(12, {40, 200, 96, 255});
    const MaterialPtr compiled = materialOf("vec4 Shade() { return MainTexture(vUv) * vColor; }", own);
    const MaterialPtr found = materialOf("vec4 Shade() { return MainTexture(vUv).bgra * vColor; }", own);
    const MaterialPtr uncompiled = materialOf("vec4 Shade() { return MainTexture(vUv).gbra * vColor; }", own);
    stepped.CompileAhead(*compiled, SteppedDevice::Compiled);
    stepped.CompileAhead(*found, SteppedDevice::FoundInTheDriversCache);
    const int compiledWhereDrawn = device.ProgramsCompiledWhereDrawn();

    // A picture is sent to the card only for a way that is drawn: one of a kind drawn before need not be.
    struct Case {
        const char* what;
        const MaterialPtr& material;
        const Texture* picture;
        Gl::Format format;
        int samples;
        bool drawn;
        int sent;
    };
    const Case cases[] = {
        {"its own picture", compiled, nullptr, Gl::Format::Bytes, 1, true, 1},
        {"the same way again", compiled, nullptr, Gl::Format::Bytes, 1, false, 0},
        {"another picture of the same kind", compiled, alike.get(), Gl::Format::Bytes, 1, false, 0},
        {"a picture of another kind", compiled, uneven.get(), Gl::Format::Bytes, 1, true, 1},
        {"into samples of floats", compiled, uneven.get(), Gl::Format::Float, 4, true, 0},
        {"a program whose machine code the driver's cache holds", found, alike.get(), Gl::Format::Bytes, 1, false, 0},
        {"a program not compiled", uncompiled, alike.get(), Gl::Format::Bytes, 1, false, 0},
    };
    for (const Case& way : cases) {
        const int drawnAhead = device.WaysDrawnAhead(), givenBack = device.PagesGivenBackAfterFirstDraws();
        const std::size_t onTheCard = device.PicturesOnTheCard();
        EXPECT_EQ(device.DrawsAhead(*way.material), way.material == compiled) << way.what;
        EXPECT_EQ(device.DrawAhead(*way.material, way.picture, way.format, way.samples), way.drawn) << way.what;
        EXPECT_EQ(device.WaysDrawnAhead() - drawnAhead, way.drawn) << way.what;
        EXPECT_EQ(device.PagesGivenBackAfterFirstDraws() - givenBack, way.drawn) << way.what;
        EXPECT_EQ(device.PicturesOnTheCard() - onTheCard, std::size_t(way.sent)) << way.what;
    }
    EXPECT_EQ(device.ProgramsCompiledWhereDrawn(), compiledWhereDrawn) << "drawing ahead compiles no program";

    // Where the ways drawn ahead are first drawn in a scene, nothing is compiled, and the picture is what a device
    // that drew none ahead draws.
    SteppedDevice plain;
    plain.CompileAhead(*compiled, SteppedDevice::Compiled);
    for (const Texture* read : {static_cast<const Texture*>(nullptr), uneven.get()}) {
        Gl::RenderTarget target, plainTarget;
        const int givenBack = device.PagesGivenBackAfterFirstDraws();
        stepped.DrawInto(target, *compiled, read);
        EXPECT_EQ(device.PagesGivenBackAfterFirstDraws(), givenBack) << (read ? "another kind" : "its own");
        plain.DrawInto(plainTarget, *compiled, read);
        EXPECT_TRUE(SamePicture(*target.ReadBack(), *plainTarget.ReadBack()));
    }
    Gl::RenderTarget samples;
    const int givenBack = device.PagesGivenBackAfterFirstDraws();
    stepped.DrawInto(samples, *compiled, uneven.get(), Gl::Format::Float, 4);
    EXPECT_EQ(device.PagesGivenBackAfterFirstDraws(), givenBack) << "into samples of floats";

    // Linked again from the driver's cache, as for a second match, the program draws its ways ahead again, once each:
    // the cache need not hold their machine code. Their compiler's pages went back after the first program's draws.
    device.Release(*compiled->shader);
    stepped.CompileAhead(*compiled, SteppedDevice::FoundInTheDriversCache);
    for (const bool again : {true, false}) {
        const int drawnAhead = device.WaysDrawnAhead(), givenBackAgain = device.PagesGivenBackAfterFirstDraws();
        EXPECT_EQ(device.DrawAhead(*compiled, nullptr, Gl::Format::Bytes, 1), again) << "linked again";
        EXPECT_EQ(device.DrawAhead(*compiled, uneven.get(), Gl::Format::Float, 4), again) << "linked again, samples";
        EXPECT_EQ(device.WaysDrawnAhead() - drawnAhead, again ? 2 : 0);
        EXPECT_EQ(device.PagesGivenBackAfterFirstDraws(), givenBackAgain) << "linked again";
    }
}

TEST_F(Primitives, AWayDrawnAheadIntoTheFramesOwnPictureCoversNoneOfItAndIsNotCompiledAgainThere) {
    Draw(); // for the renderer's context
    SteppedDevice stepped;
    Gl::Device& device = stepped.device;
    const MaterialPtr material = MaterialOf("vec4 Shade() { return MainTexture(vUv) * vColor; }");
    stepped.CompileAhead(*material, SteppedDevice::Compiled);
    const auto page = std::make_shared<Texture>("Page", 16, 16, TexelFormat::Coverage);
    page->filter = TextureFilter::Bilinear;
    const auto givesBack = [&](const auto& draw) {
        const int before = device.PagesGivenBackAfterFirstDraws();
        draw();
        return device.PagesGivenBackAfterFirstDraws() - before;
    };

    // Drawn after a frame, into the picture that it was drawn into: what the frame shows stays to the bit.
    Gl::RenderTarget frame;
    stepped.DrawInto(frame, *material);
    const TexturePtr shown = frame.ReadBack();
    EXPECT_EQ(givesBack([&] { EXPECT_TRUE(device.DrawAheadInto(*material, page.get(), frame.AsSurface())); }), 1);
    EXPECT_TRUE(SamePicture(*shown, *frame.ReadBack()));
    EXPECT_EQ(givesBack([&] { stepped.DrawOnto(frame.AsSurface(), *material, page.get()); }), 0) << "in a frame";
    EXPECT_FALSE(device.DrawAhead(*material, page.get(), Gl::Format::Bytes, 1)) << "into a pixel of bytes";

    // The window's own picture keeps its channels in an order of its own: a way of its own, drawn ahead there alone.
    const Gl::Surface window{0, 16, 16};
    EXPECT_TRUE(device.DrawAheadInto(*material, page.get(), window)) << "into the window";
    EXPECT_FALSE(device.DrawAheadInto(*material, page.get(), window)) << "there again";
    EXPECT_EQ(givesBack([&] { stepped.DrawOnto(window, *material, page.get()); }), 0) << "in the window's frame";
}

TEST_F(Primitives, AProgramWhoseBinaryTheDriverRefusesIsLinkedAgainFromItsSources) {
    Draw(); // for the renderer's context
    const MaterialPtr material = MaterialOf("uniform vec4 _Tint;\nvec4 Shade() { return vColor * _Tint; }");
    Gl::Program program(material->shader, 0, {.retrievable = true});
    std::optional<Gl::ProgramBinary> binary = program.Binary();
    ASSERT_TRUE(binary);
    ASSERT_TRUE(program.RemakeFrom(*binary));
    const std::vector<int> locations = program.properties;

    binary->bytes[binary->bytes.size() / 2] ^= std::byte{0xff};
    EXPECT_FALSE(program.RemakeFrom(*binary));
    EXPECT_TRUE(program.IsUsable());
    EXPECT_EQ(program.properties, locations);
    EXPECT_GE(program.view, 0);
}

TEST_F(Primitives, OnlyTheWaysOfASpecialisedPropertyThatAListNamesAreCompiledAheadAndKept) {
    constexpr std::string_view body = "Wexmoral/TwoD/PlayerBody";
    const ShaderUses unlit = ShaderUses().Add(body, {{"_NeonAmount", true}});
    const MaterialPtr material = Material::Create(body);
    material->SetFloat("_NeonAmount", 0);
    SpriteRenderer& square = Square({0, 0}, Color::White, 0, material);
    Draw();
    Renderer::Get().PrepareAhead(unlit);
    Renderer::Get().PrepareQueued();
    EXPECT_EQ(Renderer::Get().CompiledPrograms().Beyond(unlit).Ways(body), 0u);

    const auto stallsDrawing = [&](float neon) {
        square.properties.SetFloat("_NeonAmount", neon);
        const int before = Renderer::Get().ProgramsCompiledWhereDrawn();
        Draw();
        return Renderer::Get().ProgramsCompiledWhereDrawn() - before;
    };
    EXPECT_EQ(stallsDrawing(0), 0) << "compiled ahead";
    EXPECT_EQ(stallsDrawing(1), 1) << "not named";
    Renderer::Get().KeepOnlyProgramsOf(unlit);
    EXPECT_EQ(stallsDrawing(0), 0) << "kept";
    EXPECT_EQ(stallsDrawing(1), 1) << "given back";
}

TEST_F(Primitives, OnlyTheResolvesOfTheSamplesThatAListNamesAreCompiledAheadAndKept) {
    Draw(); // for the renderer's context
    Gl::Device device;
    ASSERT_GE(device.MaxSamples(), 4);
    const auto stallsResolving = [&](int samples) {
        Gl::RenderTarget drawn, under, target;
        drawn.Resize(16, 16, Gl::Format::Float, samples);
        under.Resize(16, 16, Gl::Format::Float);
        target.Resize(16, 16, Gl::Format::Float);
        const int before = device.ProgramsCompiledWhereDrawn();
        device.ResolveUnder(drawn, under, target.AsSurface());
        return device.ProgramsCompiledWhereDrawn() - before;
    };
    const auto compileAhead = [&](const ShaderUses& uses) {
        while (device.CompileOwnAhead(uses.Samples())) {
        }
    };

    compileAhead(ShaderUses());
    EXPECT_EQ(stallsResolving(4), 1) << "none named";
    device.KeepOwnResolvesOf(ShaderUses().Samples());
    EXPECT_EQ(stallsResolving(4), 1) << "given back";
    // The card may keep more samples than were asked for, and they are resolved as kept.
    for (const int asked : {2, 4}) {
        const ShaderUses uses = ShaderUses().AddSamples(asked);
        device.KeepOwnResolvesOf(ShaderUses().Samples());
        const int before = device.ProgramsCompiled();
        compileAhead(uses);
        EXPECT_EQ(device.ProgramsCompiled() - before, 1) << asked << " samples named: their resolve alone";
        EXPECT_EQ(stallsResolving(asked), 0) << asked << " samples named";
        device.KeepOwnResolvesOf(uses.Samples());
        EXPECT_EQ(stallsResolving(asked), 0) << asked << " samples kept";
    }
    // More than the device draws in are as many as it allows.
    device.KeepOwnResolvesOf(ShaderUses().Samples());
    compileAhead(ShaderUses().AddSamples(device.MaxSamples() * 2));
    EXPECT_EQ(stallsResolving(std::min(device.MaxSamples(), 4)), 0) << "beyond the most";
    device.KeepOwnResolvesOf(ShaderUses().Samples());
    compileAhead(ShaderUses::Every());
    EXPECT_EQ(stallsResolving(2) + stallsResolving(4), 0) << "every";
}

TEST_F(Primitives, TheClearOfAPartIsCompiledAheadOnlyWhereTheDeviceClearsAPartOfItsSamples) {
    Draw(); // for the renderer's context
    for (const bool whole : {true, false}) {
        Gl::Device device;
        device.Traits().clearSamplesWhole = whole;
        while (device.CompileOwnAhead(0)) {
        }
        Gl::RenderTarget target;
        target.Resize(16, 16, Gl::Format::Float, 4);
        Mesh part;
        part.AddRect({0, 0, 0.5f, 0.5f}, Color::White);
        device.ClearToTransparent(target.AsSurface(), &part);
        EXPECT_EQ(device.ProgramsCompiledWhereDrawn(), whole ? 1 : 0) << (whole ? "cleared whole" : "cleared in part");
    }
}

TEST_F(Primitives, ABlockOverridesTheMaterialForOneRenderer) {
    const auto material = std::make_shared<Material>(Shader::Default());
    Square({-3, 0}, Color::White, 0, material).properties.SetColor("_Color", Green);
    Square({3, 0}, Color::White, 0, material);
    material->SetColor("_Color", Red);
    Draw();
    EXPECT_TRUE(Shows({-3, 0}, Green));
    EXPECT_TRUE(Shows({3, 0}, Red));
}

} // namespace
} // namespace Wexmoral
