#include "engine/render/draw_list.h"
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
