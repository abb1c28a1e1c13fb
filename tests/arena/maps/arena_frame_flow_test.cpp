#include "arena/maps/arena_frame_flow.h"

#include <gtest/gtest.h>

#include "engine/math/polygon.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_test.h"
#include "feel/effects/neon_materials.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float HalfStep = 0.5f / 255;

/// The frame's comets alone, drawn by their own shader over all of a frame centred on the origin, or over some parts
/// of it only.
class Comets final : public MaterialRenderer {
public:
    void Draw(DrawList& list) override {
        Mesh& mesh = list.Scratch();
        if (parts.empty()) mesh.AddRect(shape, Color::White);
        for (const Rect& part : parts) mesh.AddPartOfRect(shape, part, Color::White);
        Submit(list, mesh, Object().LocalToWorld(), nullptr);
    }

    Rect shape;
    std::vector<Rect> parts;
};

using ArenaFrameFlow = RenderTest;

TEST_F(ArenaFrameFlow, ItsStretchesHoldEveryPixelWhereTheCometsShowAndLittleElse) {
    const ShaderPtr shader = Shader::Find(NeonMaterials::FrameFlowShaderName);
    ASSERT_TRUE(shader);
    const FrameTube tube = FrameTube::Of(*shader);
    struct Case {
        Vec2 half;
        float time;
        CometLights lights;
        float pixel;
    };
    // The PC's arena and a phone's narrow one; heads at the start, at a corner, half way round and long into a run;
    // the shipped frame's comets, and dimmer or brighter ones.
    const Case cases[] = {
        {{13.81f, 7.31f}, 0, {3.75f, 5.9f}, 0.02f},     {{13.81f, 7.31f}, 4.57f, {3.75f, 5.9f}, 0.02f},
        {{13.81f, 7.31f}, 14.2857f, {1.2f, 2}, 0.033f}, {{4.31f, 8.11f}, 3671.9f, {9, 14}, 0.012f},
        {{4.31f, 8.11f}, 21.5f, {3.75f, 5.9f}, 0.05f},
    };
    auto& comets = Spawn<Comets>();
    comets.material = Material::Create(NeonMaterials::FrameFlowShaderName);
    for (const Case& c : cases) {
        // The whole frame in view, a pixel of `pixel` units; the light of each comet in blue, where it is not clipped
        // before it reaches a step.
        const Vec2 outer = c.half + tube.inset;
        Screen::Get().size = {static_cast<int>(std::ceil(2 * outer.x / c.pixel)) + 2,
                              static_cast<int>(std::ceil(2 * outer.y / c.pixel)) + 2};
        camera->orthographicSize = 0.5f * static_cast<float>(Screen::Height()) * c.pixel;
        comets.shape = Rect::FromCenter({}, 2 * outer);
        comets.parts.clear();
        comets.properties.SetFloat("_FrameVisualTime", c.time);
        comets.properties.SetColor("_FlowColor", {0, 0, c.lights.flow});
        comets.properties.SetColor("_HotColor", {0, 0, c.lights.hot});
        comets.properties.SetFloat("_FlowIntensity", 1);
        Draw();

        const std::vector<Rect> stretches = DisjointUnion(CometStretches(tube, c.half, c.time, c.lights, c.pixel));
        const Rect view = camera->View();
        int shown = 0, missed = 0;
        for (int y = 0; y < frame->Height(); ++y) {
            for (int x = 0; x < frame->Width(); ++x) {
                if (frame->At(x, y).b == 0) continue;
                ++shown;
                const Vec2 at = view.Min() + Vec2{x + 0.5f, y + 0.5f} * c.pixel;
                if (std::ranges::none_of(stretches, [&](const Rect& r) { return r.Contains(at); })) ++missed;
            }
        }
        EXPECT_GT(shown, 1000) << c.time;
        EXPECT_EQ(missed, 0) << c.time;

        // Drawn over its stretches alone, it draws what it draws over all of the frame, to a step.
        const TexturePtr whole = frame;
        comets.parts = stretches;
        Draw();
        EXPECT_LE(MostApart(*frame, *whole), 1) << c.time;

        // The band that the whole frame draws is as wide as its glow both ways, all the way round.
        float area = 0;
        for (const Rect& stretch : stretches) area += stretch.width * stretch.height;
        EXPECT_LT(area, 0.5f * 4 * (c.half.x + c.half.y) * 2 * tube.glowReach) << c.time;
    }
}

TEST_F(ArenaFrameFlow, NothingShowsOfCometsTooDimForAColourStep) {
    const FrameTube tube = FrameTube::Of(*Shader::Find(NeonMaterials::FrameFlowShaderName));
    EXPECT_TRUE(CometStretches(tube, {13.81f, 7.31f}, 2, {HalfStep, 0}, 0.02f).empty());
    EXPECT_TRUE(CometStretches(tube, {0, 7.31f}, 2, {3.75f, 5.9f}, 0.02f).empty());
}

} // namespace
} // namespace Wexmoral::TwoD
