#include <cmath>

#include "engine/content/content.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/drawn_tiles.h"
#include "engine/render/line_renderer.h"
#include "render_test.h"

namespace Wexmoral {
namespace {

using Pipeline = RenderTest;

class Passes final : public Component, public ScreenEffect {
public:
    void AddPasses(std::vector<ScreenPass>& passes) override { passes.insert(passes.end(), own.begin(), own.end()); }

    std::vector<ScreenPass> own;
};

/// Green over the screen's lower-left 100 x 100 pixels, clipped to their left half.
class ClippedOverlay final : public Renderable {
public:
    bool IsOverlay() const override { return true; }
    void Draw(DrawList& list) override {
        Mesh& mesh = list.Scratch();
        mesh.AddRect({0, 0, 100, 100}, Green);
        list.Add(mesh, {}, {.clip = Rect{0, 0, 50, 100}});
    }
};

TEST_F(Pipeline, OnlyWhatIsBrightBlooms) {
    Square({-5, 0}, Color{4, 0, 0});
    Square({5, 0}, Color{0, 0.4f, 0});
    Draw();
    EXPECT_TRUE(Shows({-3.7f, 0}, Color::Black));
    camera->bloom.active = true;
    Draw();
    EXPECT_GT(At({-3.7f, 0}).r, 0.1f);
    EXPECT_EQ(At({3.7f, 0}).g, 0);
}

TEST_F(Pipeline, PassesStandRoundTheBloomAndUnderOverlays) {
    Square({}, Color{0.3f, 0, 0});
    Spawn<ClippedOverlay>();
    camera->bloom.active = true;
    camera->Object().Add<Passes>().own = {
        {ScreenPass::Stage::AfterBloom, MaterialOf("vec4 Shade() { return texture(_MainTex, vUv).gbra; }")},
        {ScreenPass::Stage::BeforeBloom,
         MaterialOf("vec4 Shade() { return vec4(texture(_MainTex, vUv).rgb * 12.0, 1.0); }")}};
    Renderer::Get().renderScale = 0.75f;
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Blue));
    EXPECT_GT(At({1.3f, 0}).b, 0.1f);
    EXPECT_EQ(frame->At(49, 10), Pixel::From(Green));
    EXPECT_EQ(frame->At(50, 10).g, 0);
}

TEST_F(Pipeline, APassThatAddsTheGlowItselfShowsWhatTheBloomsOwnLastPassWould) {
    Square({-2, 0}, Color{4, 0.5f, 0});
    camera->bloom.active = true;
    const auto picture = [&](std::string_view shade) {
        camera->Object().Get<Passes>()->own = {{ScreenPass::Stage::AfterBloom, MaterialOf(shade)}};
        Draw();
        return frame;
    };
    camera->Object().Add<Passes>();
    const TexturePtr apart = picture("vec4 Shade() { return vec4(texture(_MainTex, vUv).rgb, 1.0); }");
    const TexturePtr merged =
        picture("#include \"include/glow.glsl\"\nvec4 Shade() { return vec4(WithGlow(vUv), 1.0); }");
    EXPECT_LE(MostApart(*apart, *merged), 2);
    EXPECT_GT(At({0.5f, 0}).r, 0.1f); // the glow, past the square's edge

    camera->bloom.active = false;
    picture("#include \"include/glow.glsl\"\nvec4 Shade() { return vec4(WithGlow(vUv), 1.0); }");
    EXPECT_TRUE(Shows({0.5f, 0}, Color::Black));
}

TEST_F(Pipeline, TheScreenFiltersColourSplitSplitsTheGlowAsASeparateBloomPassWould) {
    Square({-2, 0}, Color{4, 0.5f, 4});
    camera->bloom.active = true;
    auto& passes = camera->Object().Add<Passes>();
    const auto picture = [&](const MaterialPtr& material) {
        ScreenPass pass{ScreenPass::Stage::AfterBloom, material, {}};
        // Eight whole pixels, wide enough that a glow left whole is plain to see; the tube's own shading is off.
        pass.properties.SetFloat("_RgbSplitStrength", 0.025f);
        pass.properties.SetFloat("_Curvature", 0);
        for (std::string_view off : {"_ScanlineShade", "_VignetteShade", "_BandShade"}) {
            pass.properties.SetVector(PropertyId(off), {1, 0, 0, 0});
        }
        passes.own = {pass};
        Draw();
        return frame;
    };
    // Without a glow of its own, the pass comes after the bloom's last pass and splits what it left.
    const TexturePtr apart = picture(MaterialOf(R"(uniform float _RgbSplitStrength;
vec4 Shade() {
    vec2 split = vec2(_RgbSplitStrength, 0.0);
    return vec4(texture(_MainTex, vUv + split).r, texture(_MainTex, vUv).g, texture(_MainTex, vUv - split).b, 1.0);
})"));
    const TexturePtr merged = picture(Material::Create("Wexmoral/TwoD/ArcadeDisplaySplit"));
    int mostApart = 0;
    for (int y = 1; y < apart->Height() - 1; ++y) {
        for (int x = 1; x < apart->Width() - 1; ++x) {
            const Pixel a = apart->At(x, y), b = merged->At(x, y);
            mostApart = std::max({mostApart, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(mostApart, 2);
    const Color pastTheRightEdge = At({-0.6f, 0});
    EXPECT_GT(pastTheRightEdge.b, pastTheRightEdge.r + 0.1f); // the blue glow moved right with the blue
}

TEST_F(Pipeline, OnlyWhatHidesTheWholeViewSparesItsClearing) {
    camera->backgroundColor = Blue;
    const MaterialPtr solid = MaterialOf("#pragma blend opaque\nvec4 Shade() { return vColor; }");
    SpriteRenderer& cover = Square({}, Red, 0, solid);
    cover.slicedSize = Vec2{20, 12};
    Draw();
    EXPECT_TRUE(Shows({-7, 4}, Red));

    // A cover that leaves its left half untouched must not show the frame before there.
    cover.material = MaterialOf("#pragma blend opaque\nvec4 Shade() { if (vShape.x < 0.5) discard; return vColor; }");
    Draw();
    EXPECT_TRUE(Shows({-7, 4}, Blue));
    EXPECT_TRUE(Shows({7, 4}, Red));

    // So must one that leaves a corner of the view out.
    cover.material = solid;
    cover.slicedSize = Vec2{15, 9};
    Draw();
    EXPECT_TRUE(Shows({-7.8f, 4.8f}, Blue));
}

TEST_F(Pipeline, AHollowSpriteLeavesItsMiddleOut) {
    SpriteRenderer& frame = Square({}, Red, 0, MaterialOf("vec4 Shade() { return vec4(vShape, 0.0, 1.0); }"));
    frame.slicedSize = Vec2{10, 6};
    frame.Object().SetLocalScale(1.5f); // 15 x 9 in the world
    frame.hollowEdges = Vec2{2, 2};
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Color::Black));
    EXPECT_TRUE(Shows({-4, 0}, Color::Black));
    EXPECT_TRUE(Shows({-6, 0}, Color{0.1f, 0.5f, 0})); // 1.5 in from the left edge, halfway up
    EXPECT_TRUE(Shows({0, 3.6f}, Color{0.5f, 0.9f, 0}));

    // Too small for its edges, it is drawn whole.
    frame.Object().SetLocalScale(0.5f);
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Color{0.5f, 0.5f, 0}));

    // A margin leaves the outside of the band out too, its shape still running across the whole.
    frame.Object().SetLocalScale(1.5f);
    frame.hollowMargin = Vec2{1, 0.5f};
    Draw();
    EXPECT_TRUE(Shows({-7.2f, 0}, Color::Black));
    EXPECT_TRUE(Shows({0, 4.3f}, Color::Black));
    EXPECT_TRUE(Shows({-6, 0}, Color{0.1f, 0.5f, 0}));
    EXPECT_TRUE(Shows({0, 3.6f}, Color{0.5f, 0.9f, 0}));
    EXPECT_TRUE(Shows({-4, 0}, Color::Black));
}

/// Two layers over the whole view, a solid one and a see-through one, under a small square.
class StillBackdrop : public Pipeline {
protected:
    StillBackdrop() {
        ground.slicedSize = tint.slicedSize = Vec2{20, 12};
        tint.material->SetColor("_Color", Color::White);
        Renderer::Get().antiAliasingSamples = 1;
    }

    /// Draws until what is still has been kept, from the second frame that shows it unchanged, and says how many
    /// layers were.
    std::size_t DrawKept() {
        for (int i = 0; i < 3; ++i) Draw();
        return Renderer::Get().KeptLayers();
    }

    SpriteRenderer& ground = Square({}, Blue, -10, MaterialOf("#pragma blend opaque\nvec4 Shade() { return vColor; }"));
    SpriteRenderer& tint = Square(
        {}, Color{1, 0, 0, 0.5f}, -9,
        MaterialOf(
            "#pragma bounded\nuniform vec4 _Color;\nvec4 Shade() { return MainTexture(vUv) * vColor * _Color; }"));
    SpriteRenderer& square = Square({}, Green);
};

TEST_F(StillBackdrop, IsKeptAndShowsEveryChangeToIt) {
    const Color purple{0.5f, 0, 0.5f};
    EXPECT_EQ(DrawKept(), 3u);
    EXPECT_TRUE(Shows({-5, 3}, purple));

    // What moves is drawn anew.
    square.Object().SetPosition({-5, 3});
    Draw();
    EXPECT_TRUE(Shows({-5, 3}, Green));
    EXPECT_TRUE(Shows({0, 0}, purple));

    // A layer's colour, its material's values and its picture's pixels each change what is kept.
    tint.color = Color{0, 1, 0, 0.5f};
    Draw();
    EXPECT_TRUE(Shows({5, -3}, Color{0, 0.5f, 0.5f}));
    tint.material->SetColor("_Color", Color{0, 0, 0, 1});
    EXPECT_EQ(DrawKept(), 3u);
    EXPECT_TRUE(Shows({5, -3}, Color{0, 0, 0.5f}));
    tint.material->SetColor("_Color", Color::White);
    const auto picture = std::make_shared<Texture>("Picture", 2, 2, Pixel{255, 255, 255, 255});
    tint.sprite = Sprite::Create("Picture", picture, 1);
    EXPECT_EQ(DrawKept(), 3u);
    EXPECT_TRUE(Shows({5, -3}, Color{0, 0.5f, 0.5f}));
    for (int y = 0; y < 2; ++y) std::ranges::fill(picture->EditRow(y), Pixel{});
    Draw();
    EXPECT_TRUE(Shows({5, -3}, Blue));

    // So does a camera that moves, past the layers' edge, where the background shows.
    camera->Object().SetPosition({3, 0});
    Draw();
    EXPECT_TRUE(Shows({9, 0}, Blue));
    EXPECT_TRUE(Shows({10.5f, 0}, Color::Black));
    EXPECT_EQ(DrawKept(), 3u);
    camera->backgroundColor = Red;
    Draw();
    EXPECT_TRUE(Shows({10.5f, 0}, Red));
}

TEST_F(StillBackdrop, DrawsTheSamePictureWhicheverWaysTheDeviceTakes) {
    // Into four samples, over the kept backdrop, a turned square that moves, and a shader whose specialised property
    // is now 0 and now not.
    Renderer::Get().antiAliasingSamples = 4;
    square.Object().SetRotation(20);
    SpriteRenderer& amount = Square({3, 2}, Color::White, 1,
                                    MaterialOf("#pragma specialise _Amount\nuniform float _Amount;\n"
                                               "vec4 Shade() { return vec4(0.2 + _Amount, 0.4, _Amount, 1.0); }"));
    int flushes = 0;
    const auto frames = [&] {
        flushes = 0;
        std::vector<TexturePtr> pictures;
        const Vec2 places[] = {{-5, 3}, {4.3f, -2.1f}, {6.1f, 3.7f}, {4.3f, -2.1f}};
        square.Object().SetPosition({});
        EXPECT_EQ(DrawKept(), 2u);
        for (std::size_t i = 0; i < std::size(places); ++i) {
            square.Object().SetPosition(places[i]);
            amount.properties.SetFloat("_Amount", i % 2 ? 0.5f : 0);
            Draw();
            EXPECT_EQ(Renderer::Get().KeptLayers(), 2u);
            flushes += Renderer::Get().Flushes();
            pictures.push_back(frame);
        }
        return pictures;
    };
    const std::vector<TexturePtr> expected = frames();
    EXPECT_EQ(flushes, 4) << "once a frame, after the kept backdrop";

    const std::pair<const char*, DeviceWay::Way> ways[] = {
        {"samples cleared in part", &Gl::DeviceTraits::clearSamplesWhole},
        {"no flush", &Gl::DeviceTraits::flushAfterKeptBackdrop},
        {"a whole resolve", &Gl::DeviceTraits::resolveDrawnTilesOnly},
        {"one program for every value", &Gl::DeviceTraits::specialiseZeroProperties},
    };
    for (const auto& [name, way] : ways) {
        const std::vector<TexturePtr> seen = [&] {
            const DeviceWay other(way, false);
            return frames();
        }();
        EXPECT_EQ(flushes, way == &Gl::DeviceTraits::flushAfterKeptBackdrop ? 0 : 4) << name;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(SamePicture(*seen[i], *expected[i])) << name << ", " << i;
    }
}

TEST_F(StillBackdrop, IgnoresValuesThatItsShadersDoNotRead) {
    EXPECT_EQ(DrawKept(), 3u);
    for (int frame = 0; frame < 3; ++frame) {
        tint.properties.SetFloat("_Clock", static_cast<float>(frame));
        tint.material->SetFloat("_Unread", static_cast<float>(frame));
        Draw();
        EXPECT_EQ(Renderer::Get().KeptLayers(), 3u) << frame;
    }
    tint.properties.SetColor("_Color", Color{0, 0, 0, 1});
    Draw();
    EXPECT_EQ(Renderer::Get().KeptLayers(), 0u) << "what it reads still counts, and it is drawn anew";
}

TEST_F(StillBackdrop, KeepsItsColoursAboveOne) {
    SpriteRenderer& spot = Square({-5, 3}, Color{0, 0.4f, 0}, -8, tint.material);
    camera->bloom.active = true;

    // Kept in half floats while a shader (the ground's) may leave 0 to 1, and in bytes once none can: to a colour step.
    const std::array<Vec2, 4> points{Vec2{5, -3}, {-5, 3}, {-3.7f, 3}, {0, 0}};
    EXPECT_EQ(DrawKept(), 3u);
    std::vector<Color> inFloats;
    for (const Vec2 point : points) inFloats.push_back(At(point));
    ground.material = MaterialOf("#pragma blend opaque\n#pragma bounded\nvec4 Shade() { return vColor; }");
    EXPECT_EQ(DrawKept(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Shows(points[i], inFloats[i], 1.5f / 255)) << i;
    const float dim = At({-3.7f, 3}).g;

    // A bright vertex colour, property or default still glows round the spot.
    const auto glows = [&] {
        EXPECT_GE(DrawKept(), 3u);
        return At({-3.7f, 3}).g > dim + 0.2f;
    };
    spot.color = Color{0, 4, 0};
    EXPECT_TRUE(glows());
    spot.color = Color{0, 1, 0};
    spot.material = MaterialOf("#pragma bounded\nuniform vec4 _Color;\nvec4 Shade() { return vColor * _Color; }");
    spot.material->SetColor("_Color", Color{0, 4, 0});
    EXPECT_TRUE(glows());
    spot.material = MaterialOf(
        "#pragma bounded\nuniform vec4 _Color = vec4(0.0, 4.0, 0.0, 1.0);\n"
        "vec4 Shade() { return vColor * _Color; }");
    EXPECT_TRUE(glows());
}

TEST_F(StillBackdrop, IsKeptUnderSamplesOnlyWhereNoEdgeOfItShows) {
    Renderer::Get().antiAliasingSamples = 4;
    square.color = Color{0, 1, 0, 0.5f};
    EXPECT_EQ(DrawKept(), 2u); // not the square, whose edges are smoothed
    // Drawn apart and laid over the kept layers, it blends with them as if drawn on them.
    EXPECT_TRUE(Shows({0, 0}, Color{0.25f, 0.5f, 0.25f}));
    EXPECT_TRUE(Shows({5, 3}, Color{0.5f, 0, 0.5f}));

    // A layer that ends inside the view is drawn into every sample, unless its picture is clear far enough in from
    // its edges that they cannot show.
    const auto framed = [](int clearMargin) {
        Texture picture("Picture", 40, 40, Pixel{});
        for (int y = clearMargin; y < 40 - clearMargin; ++y) {
            std::ranges::fill(picture.EditRow(y).subspan(clearMargin, 40 - 2 * clearMargin), Pixel{255, 0, 0, 255});
        }
        return Sprite::Create("Picture", Texture::DecodePng("Picture", picture.EncodePng()), 4);
    };
    tint.slicedSize.reset();
    tint.sprite = framed(0);
    EXPECT_EQ(DrawKept(), 0u);
    tint.sprite = framed(12);
    EXPECT_EQ(tint.sprite->texture->ClearMargin(), 12);
    EXPECT_EQ(DrawKept(), 2u);
    EXPECT_TRUE(Shows({1.5f, 1.5f}, Color{0.5f, 0, 0.5f}));
    EXPECT_TRUE(Shows({-7, 4}, Blue));

    // Nor is a layer that moves on its own kept.
    tint.material = MaterialOf("vec4 Shade() { return vColor * fract(uTime); }");
    EXPECT_EQ(DrawKept(), 0u);
}

TEST_F(StillBackdrop, IsResolvedUnderTheSamplesInOnePassAsAResolveAndALayingUnderWould) {
    Draw(); // for the renderer's context
    Gl::Device device;
    constexpr int Size = 64;
    const auto quad = [](DrawList& list, std::array<Vec2, 4> corners, std::array<Color, 4> colors) {
        Mesh& mesh = list.Scratch();
        for (std::size_t i = 0; i < 4; ++i) mesh.vertices.push_back({.position = corners[i], .color = colors[i]});
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(0, 2, 3);
        list.Add(mesh, {}, {});
    };

    // An opaque backdrop of every shade, and over it on no colour slanted edges, half see-through, bright past 1 and
    // faint, that the samples split.
    DrawList under;
    under.Reset({0, 0, Size, Size});
    quad(under, {Vec2{0, 0}, {Size, 0}, {Size, Size}, {0, Size}}, {Red, Green, Blue, Color{0.3f, 0.7f, 0.2f}});
    DrawList over;
    over.Reset({0, 0, Size, Size});
    quad(over, {Vec2{3, 5}, {50, 9}, {41, 60}, {7, 37}},
         {Color{1, 1, 1, 0.5f}, Color{3, 0.2f, 0, 0.9f}, Color{0, 0.02f, 0.5f, 0.1f}, Color{0.2f, 0.9f, 1, 0.7f}});
    quad(over, {Vec2{20, -4}, {70, 30}, {60, 44}, {12, 2}}, {Red, Color{0, 0, 1, 0.3f}, Green, Color{1, 1, 0, 0.6f}});

    // The kept picture of a backdrop within 0 to 1 is in bytes.
    for (const Gl::Format keptFormat : {Gl::Format::Float, Gl::Format::Bytes}) {
        constexpr Gl::Format format = Gl::Format::Float;
        // Drawn into one sample each, for the edges that the samples smooth.
        Gl::RenderTarget kept, single;
        kept.Resize(Size, Size, keptFormat);
        device.Draw(under, kept.AsSurface());
        single.Resize(Size, Size, format);
        device.ClearToTransparent(single.AsSurface());
        device.Draw(over, single.AsSurface());
        device.CopyUnder(kept, single.AsSurface());
        const TexturePtr sharp = single.ReadBack();

        for (const int samples : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << samples << " samples, kept in " << static_cast<int>(keptFormat));
            Gl::RenderTarget drawn, apart, merged;
            drawn.Resize(Size, Size, format, samples);
            ASSERT_TRUE(Gl::Device::CanResolveUnder(drawn));
            device.ClearToTransparent(drawn.AsSurface());
            device.Draw(over, drawn.AsSurface());

            apart.Resize(Size, Size, format);
            drawn.ResolveTo(apart.AsSurface());
            device.CopyUnder(kept, apart.AsSurface());
            merged.Resize(Size, Size, format);
            device.ResolveUnder(drawn, kept, merged.AsSurface());

            const TexturePtr expected = apart.ReadBack(), seen = merged.ReadBack();
            int differing = 0, smoothed = 0;
            for (int y = 0; y < Size; ++y) {
                for (int x = 0; x < Size; ++x) {
                    differing += seen->At(x, y) != expected->At(x, y);
                    smoothed += seen->At(x, y) != sharp->At(x, y);
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(smoothed, 2 * Size);
        }
    }
}

TEST_F(StillBackdrop, IsResolvedOnlyInTheTilesDrawnInAsAWholeResolveWould) {
    Draw(); // for the renderer's context
    Gl::Device device;
    constexpr int Tile = Gl::DrawnTiles::TileSize;
    constexpr int Width = 5 * Tile, Height = 3 * Tile;
    // Half a pixel a unit, from an origin of its own.
    const Rect view{-7, 3, 2.0f * Width, 2.0f * Height};
    const auto at = [&](float x, float y) { return view.Min() + Vec2{x, y} * 2; };
    const auto shape = [&](std::vector<Vec2> pixels, Color color) {
        DrawList list;
        list.Reset(view);
        Mesh& mesh = list.Scratch();
        for (const Vec2 pixel : pixels) mesh.vertices.push_back({.position = at(pixel.x, pixel.y), .color = color});
        for (std::uint32_t i = 1; i + 1 < pixels.size(); ++i) mesh.AddTriangle(0, i, i + 1);
        list.Add(mesh, {}, {});
        return list;
    };

    DrawList under = shape({{0, 0}, {Width, 0}, {Width, Height}, {0, Height}}, Color{0.3f, 0.7f, 0.2f});
    Gl::RenderTarget kept;
    kept.Resize(Width, Height, Gl::Format::Float);
    device.Draw(under, kept.AsSurface());

    const Color faint{0.1f, 0.05f, 0.4f, 0.3f};
    struct Case {
        const char* what;
        DrawList over;
    };
    const Case cases[] = {
        {"a sliver across tiles", shape({{2, 3}, {Width - 3, Height - 2}, {Width - 3.6f, Height - 1.5f}}, Red)},
        {"half a pixel into the tiles right and above",
         shape({{3, 3}, {Tile + 0.5f, 3}, {Tile + 0.5f, Tile + 0.5f}, {3, Tile + 0.5f}}, Color{1, 1, 1, 0.8f})},
        {"half a pixel into the tiles left and below", shape({{3 * Tile - 0.5f, Tile - 0.5f},
                                                              {4 * Tile - 3, Tile - 0.5f},
                                                              {4 * Tile - 3, 2 * Tile - 3},
                                                              {3 * Tile - 0.5f, 2 * Tile - 3}},
                                                             Color{1, 1, 1, 0.8f})},
        {"a tip into a tile's corner",
         shape({{Tile - 9, 2 * Tile - 9}, {3 * Tile + 0.7f, 2 * Tile + 0.6f}, {Tile - 8, 2 * Tile - 6}},
               Color{3, 0.5f, 0, 1})},
        {"past the picture's edges", shape({{-40, -30}, {Width + 50, 2}, {-20, 12}}, faint)},
        {"nothing in the picture", shape({{Width + 2, 0}, {Width + 9, 0}, {Width + 5, Height}}, Red)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Gl::RenderTarget drawn, whole, parts;
        drawn.Resize(Width, Height, Gl::Format::Float, 4);
        device.ClearToTransparent(drawn.AsSurface());
        device.Draw(each.over, drawn.AsSurface());
        whole.Resize(Width, Height, Gl::Format::Float);
        device.ResolveUnder(drawn, kept, whole.AsSurface());

        Gl::DrawnTiles tiles;
        tiles.Reset(Width, Height);
        tiles.Mark(each.over, each.over.Batches());
        parts.Resize(Width, Height, Gl::Format::Float);
        const Mesh clear = tiles.Area(false), area = tiles.Area(true);
        device.CopyExact(kept, parts.AsSurface(), &clear);
        device.ResolveUnder(drawn, kept, parts.AsSurface(), &area);
        EXPECT_TRUE(SamePicture(*whole.ReadBack(), *parts.ReadBack()));
        EXPECT_FALSE(tiles.All());
    }
}

TEST_F(Pipeline, APictureInEachFormatDrawsAsItsColouredTwinAfterEachEdit) {
    // An odd width, whose rows do not fall on four bytes, and coverage of every strength, written in the channels
    // that each format keeps, over a ground that its coverage lets through.
    constexpr int Width = 37, Height = 9;
    Square({}, Color{0.3f, 0.6f, 0.9f}, -1).Object().SetLocalScale(20);
    auto& sprite = Spawn<SpriteRenderer>({}, SpritePtr{});
    sprite.color = Color{1, 0.5f, 0.2f};
    const auto pixelAt = [](TexelFormat format, int x, int row, int shift) {
        const auto coverage = static_cast<std::uint8_t>((x * 7 + row * 31 + shift) % 256);
        const auto luminance =
            static_cast<std::uint8_t>(format == TexelFormat::Coverage ? 255 : (x * 11 + shift) % 256);
        const auto blue = static_cast<std::uint8_t>(format == TexelFormat::Colour ? row * 20 : luminance);
        return Pixel{luminance, luminance, blue, coverage};
    };
    for (const TexelFormat format : {TexelFormat::Coverage, TexelFormat::Grey, TexelFormat::Colour}) {
        for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Mipmapped}) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << ", filter " << int(filter));
            const auto kept = std::make_shared<Texture>("Kept", Width, Height, format);
            const auto twin = std::make_shared<Texture>("Twin", Width, Height);
            kept->filter = twin->filter = filter;
            const auto paint = [&](int row, int shift) {
                const std::span<std::uint8_t> texels = kept->EditTexels(row);
                for (int x = 0; x < Width; ++x) {
                    const Pixel pixel = pixelAt(format, x, row, shift);
                    const std::uint8_t channels[][4] = {
                        {pixel.a}, {pixel.r, pixel.a}, {pixel.r, pixel.g, pixel.b, pixel.a}};
                    const int bytes = BytesPerTexel(format);
                    std::ranges::copy_n(channels[static_cast<int>(format)], bytes, texels.begin() + x * bytes);
                    twin->EditRow(row)[x] = pixel;
                }
            };
            const SpritePtr sprites[] = {Sprite::Create("Kept", kept, 2), Sprite::Create("Twin", twin, 2)};
            const auto same = [&] {
                sprite.sprite = sprites[0];
                Draw();
                const TexturePtr seen = frame;
                sprite.sprite = sprites[1];
                Draw();
                return SamePicture(*seen, *frame);
            };

            for (int y = 0; y < Height; ++y) paint(y, 0);
            EXPECT_TRUE(same());
            paint(5, 100); // a single row sent again
            EXPECT_TRUE(same());
            EXPECT_EQ(kept->At(3, 5), pixelAt(format, 3, 5, 100));
            EXPECT_TRUE(std::ranges::equal(kept->Row(5), twin->Row(5)));

            // Pixels in all four channels, which it keeps from then on, here and on the card: every row of it. Two
            // rows apart are both sent again.
            for (Texture* texture : {kept.get(), twin.get()}) {
                texture->EditRow(2)[4] = Pixel{40, 200, 90, 255};
                texture->EditRow(6)[30] = Pixel{250, 10, 60, 180};
            }
            EXPECT_EQ(kept->Format(), TexelFormat::Colour);
            EXPECT_TRUE(same());
        }
    }
}

TEST_F(Pipeline, ASpriteIsDrawnOnlyWhereItsShaderCanShowSomething) {
    // Twenty units across, of which only the middle two show.
    Texture block("Block", 80, 80, Pixel{});
    for (int y = 36; y < 44; ++y) std::ranges::fill(block.EditRow(y).subspan(36, 8), Pixel{255, 255, 255, 255});
    auto& sprite =
        Spawn<SpriteRenderer>({}, Sprite::Create("Block", Texture::DecodePng("Block", block.EncodePng()), 4));

    // A light three units round what shows, as a shader that reads round each pixel draws it, is drawn as it was.
    constexpr std::string_view Halo =
        "vec4 Shade() {\n"
        "    float around = 0.0;\n"
        "    for (int i = 0; i < 8; ++i) {\n"
        "        float angle = float(i) * 0.785398;\n"
        "        around += texture(_MainTex, vUv + vec2(cos(angle), sin(angle)) * 3.0 / vSize).a;\n"
        "    }\n"
        "    return vec4(1.0, 0.5, 0.0, max(MainTexture(vUv).a, around / 8.0));\n"
        "}\n";
    sprite.material = MaterialOf(Halo);
    Draw();
    const TexturePtr whole = frame;
    sprite.material = MaterialOf("#pragma reach 3\n" + std::string(Halo));
    Draw();
    EXPECT_TRUE(SamePicture(*frame, *whole));

    // Drawn smaller, the reads of its smaller levels take in texels further off, and however faint what they bring
    // it is drawn as it was: turned, and at sizes that take each level, to the last that still holds it in more than
    // one texel.
    constexpr std::string_view Faint = "vec4 Shade() { return vec4(1.0, 0.5, 0.0, texture(_MainTex, vUv).a * 64.0); }";
    sprite.Object().SetRotation(30);
    for (const float scale : {0.12f, 0.05f, 0.035f, 0.02f, 0.012f, 0.007f}) {
        sprite.Object().SetLocalScale(scale);
        sprite.material = MaterialOf(Faint);
        Draw();
        const TexturePtr untrimmed = frame;
        sprite.material = MaterialOf("#pragma reach 0\n" + std::string(Faint));
        Draw();
        EXPECT_TRUE(SamePicture(*frame, *untrimmed)) << "at a scale of " << scale;
    }
    sprite.Object().SetRotation(0);
    sprite.Object().SetLocalScale(1);

    // What lies further off is left out.
    sprite.material = MaterialOf("#pragma reach 3\nvec4 Shade() { return vec4(1.0); }");
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Color::White));
    EXPECT_TRUE(Shows({4.2f, -4.2f}, Color::White));
    EXPECT_TRUE(Shows({6.5f, 0}, Color::Black));
    EXPECT_TRUE(Shows({-7, 4.5f}, Color::Black));

    // A reach that grows with a property follows its value, as the material's or as the sprite's own.
    sprite.material = MaterialOf("#pragma reach 1 3 _Grow\nuniform float _Grow;\nvec4 Shade() { return vec4(1.0); }");
    Draw();
    EXPECT_TRUE(Shows({2.1f, 0}, Color::White));
    EXPECT_TRUE(Shows({4.6f, 0}, Color::Black));
    sprite.material->SetFloat("_Grow", 1);
    Draw();
    EXPECT_TRUE(Shows({4.6f, 0}, Color::White));
    EXPECT_TRUE(Shows({7.6f, 0}, Color::Black));
    sprite.properties.SetFloat("_Grow", 2);
    Draw();
    EXPECT_TRUE(Shows({7.6f, 0}, Color::White));
    EXPECT_THROW(Shader::Parse("#pragma reach 1 2 _Missing\nvec4 Shade() { return vec4(1.0); }"), ContentError);

    // It may name the shader's constants, declared after it, as the players' bodies do with their shield's line.
    const ShaderPtr named = Shader::Parse(
        "#pragma reach Base Grow _Grow\nuniform float _Grow;\nconst float Base = 1.5;\n"
        "const float Grow = 3.0;\nvec4 Shade() { return vec4(1.0); }");
    EXPECT_EQ(named->reach, 1.5f);
    EXPECT_EQ(named->reachGrowth, 3);
    const ShaderPtr body = Shader::Find("Wexmoral/TwoD/PlayerBody");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->reach, 0.04f);
    EXPECT_EQ(body->reachGrowth, 0.056f);
    EXPECT_THROW(Shader::Parse("#pragma reach Base\nconst float Width = 1.0;\nvec4 Shade() { return vec4(1.0); }"),
                 ContentError);
}

/// The shipped source of a shader with each of the edits made, under a name of its own.
std::string EditedShader(const std::string& path,
                         std::span<const std::pair<std::string_view, std::string_view>> edits) {
    std::string source = Content::Get().Read(path);
    for (const auto& [from, to] : edits) {
        const std::size_t at = source.find(from);
        if (at == std::string::npos) throw std::logic_error(std::string(from) + " is not in " + path);
        source.replace(at, from.size(), to);
    }
    return source;
}

TEST_F(Pipeline, AFightersShieldLineIsDrawnAsIfEveryPixelReadItsRingsOverTheWholeSprite) {
    // A round gun of 256 texels drawn at 1.6 texels a pixel and smaller, so that its rings read its smaller levels;
    // turned, so that its edge crosses the pixels' blocks every way.
    Texture disc("Disc", 256, 256, Pixel{});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (std::hypot(x - 127.5, y - 120.0) < 70 + 12 * std::sin(x * 0.1))
                disc.EditRow(y)[x] = {230, 230, 230, 255};
        }
    }
    camera->orthographicSize = 1; // 100 pixels a unit
    auto& gun = Spawn<SpriteRenderer>({}, Sprite::Create("Disc", Texture::DecodePng("Disc", disc.EncodePng()), 160));
    gun.Object().SetRotation(30);

    // The same shader with its rings read for every pixel, wherever the line can show or not, draws the same picture.
    // With a reach far beyond anything that it reads, so that all of its sprite is drawn, it draws its triangles
    // elsewhere, and its colours to a step: the reach that it declares must cut off nothing that shows, as the line
    // drifts from the metal while the shield breaks, nor of an enemy's neon.
    const std::pair<std::string_view, std::string_view> everywhere[] = {
        {"PlayerBody", "PlayerBodyEverywhere"}, {"metal < 1.0)", "true)"}, {"outer > 0.0)", "true)"}};
    const std::pair<std::string_view, std::string_view> whole[] = {{"PlayerBody", "PlayerBodyWhole"},
                                                                   {"#pragma reach ", "#pragma reach 1\n// "}};
    const struct {
        std::string_view name;
        MaterialPtr material;
        int rounding;
    } references[] = {
        {"its rings read everywhere", MaterialOf(EditedShader("shaders/player_body.glsl", everywhere)), 0},
        {"the whole sprite drawn", MaterialOf(EditedShader("shaders/player_body.glsl", whole)), 2},
    };
    const struct { float breaking, neon; } states[] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}};

    const MaterialPtr shipped = Material::Create("Wexmoral/TwoD/PlayerBody");
    for (const float scale : {1.0f, 0.6f, 0.3f}) {
        gun.Object().SetLocalScale(scale);
        for (const auto [breaking, neon] : states) {
            gun.material = shipped;
            gun.properties.Clear();
            gun.properties.SetFloat("_ShieldBreakAmount", breaking);
            gun.properties.SetFloat("_NeonAmount", neon);
            Draw();
            const TexturePtr bare = frame;
            gun.properties.SetFloat("_ShieldAmount", 1);
            Draw();
            const TexturePtr drawn = frame;
            EXPECT_FALSE(SamePicture(*drawn, *bare)) << "no line at a scale of " << scale;
            for (const auto& [name, reference, rounding] : references) {
                gun.material = reference;
                Draw();
                EXPECT_LE(MostApart(*drawn, *frame), rounding) << "not as with " << name << " at a scale of " << scale
                                                               << ", breaking " << breaking << ", neon " << neon;
            }
        }
    }
}

TEST_F(Pipeline, ASpecialisedPropertyDrawsAlikeWhetherItIsZeroOrNot) {
    const MaterialPtr material = MaterialOf(
        "#pragma specialise _Amount\nuniform float _Amount;\n"
        "vec4 Shade() { return _Amount > 0.0 ? vec4(_Amount, 0.0, 0.0, 1.0) : "
        "vec4(0.0, 0.0, 1.0, 1.0); }");
    SpriteRenderer& left = Square({-3, 0}, Color::White, 0, material);
    Square({3, 0}, Color::White, 0, material).properties.SetFloat("_Amount", 0.5f);
    Draw();
    EXPECT_TRUE(Shows({-3, 0}, Blue));
    EXPECT_TRUE(Shows({3, 0}, Color{0.5f, 0, 0}));
    left.properties.SetFloat("_Amount", 1);
    Draw();
    EXPECT_TRUE(Shows({-3, 0}, Red));

    EXPECT_THROW(Shader::Parse("#pragma specialise _Missing\nvec4 Shade() { return vec4(1.0); }"), ContentError);
}

TEST_F(Pipeline, APassThatDoesNotCompileLeavesThePicture) {
    Square({}, Red);
    camera->Object().Add<Passes>().own = {{ScreenPass::Stage::AfterBloom, MaterialOf("nonsense")}};
    Draw();
    Draw();
    EXPECT_TRUE(Shows({0, 0}, Red));
    EXPECT_EQ(TakeLogged("does not compile"), 1);
}

TEST_F(Pipeline, APassNeverBlendsWithAnEarlierFrame) {
    Square({}, Red);
    camera->Object().Add<Passes>().own = {
        {ScreenPass::Stage::AfterBloom, MaterialOf("vec4 Shade() { return vec4(texture(_MainTex, vUv).rgb, 0.5); }")}};
    Draw();
    const Color first = At({0, 0});
    Draw();
    EXPECT_TRUE(Shows({0, 0}, first));
}

TEST_F(Pipeline, AntiAliasingSoftensEdges) {
    Square({}, Color::White).Object().SetRotation(20);
    const auto greyPixels = [&](int samples) {
        Renderer::Get().antiAliasingSamples = samples;
        Draw();
        return std::ranges::count_if(frame->Row(103), [](Pixel pixel) { return pixel.r > 0 && pixel.r < 255; });
    };
    EXPECT_EQ(greyPixels(1), 0);
    EXPECT_GT(greyPixels(4), 0);
    camera->allowMsaa = false;
    EXPECT_EQ(greyPixels(4), 0);
}

TEST_F(Pipeline, BatchingNeverChangesWhatLiesOnTop) {
    const auto other = std::make_shared<Material>(Shader::Default());
    Square({0, 0}, Red, 0);
    Square({1, 0}, Green, 1, other);
    Square({2, 0}, Blue, 2);
    Draw();
    EXPECT_TRUE(Shows({0.5f, 0}, Green));
    EXPECT_TRUE(Shows({1.5f, 0}, Blue));
}

TEST_F(Pipeline, InterleavedShotsAndTrailsShareDrawCalls) {
    constexpr std::string_view Glow =
        "#pragma blend additive\nuniform float _Power;\n"
        "vec4 Shade() { return vColor * _Power; }";
    const MaterialPtr shotMaterial = MaterialOf(Glow), trailMaterial = MaterialOf(Glow);
    Square({}, Red);
    Draw();
    const int baseline = Renderer::Get().DrawCalls();
    for (int i = 0; i < 60; ++i) {
        Square({0.1f * i, 0}, Red, 0, shotMaterial).properties.SetFloat("_Power", 2);
        auto& line = Spawn<LineRenderer>();
        line.material = trailMaterial;
        line.points = {{-5, 0}, {0.1f * i, 0}};
    }
    Draw();
    EXPECT_EQ(Renderer::Get().DrawCalls(), baseline + 2);
}

} // namespace
} // namespace Wexmoral
