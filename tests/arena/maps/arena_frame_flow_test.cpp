#include "arena/maps/arena_frame_flow.h"

#include <gtest/gtest.h>

#include "engine/math/polygon.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float HalfStep = 0.5f / 255;

float Smooth(float from, float to, float x) {
    const float t = Clamp01((x - from) / (to - from));
    return t * t * (3 - 2 * t);
}

/// The comets' light at a point from the frame's middle, worked out as the frame's shader works it out.
float CometLight(Vec2 p, Vec2 half, float time, CometLights lights, float pixel) {
    const Vec2 corner = Abs(p) - half + Vec2::Splat(0.08f);
    const float outwards = Max(corner, Vec2{}).Length() + std::min(std::max(corner.x, corner.y), 0.0f) - 0.08f;
    const float d = std::abs(outwards);
    if (d > 0.38f) return 0;
    const Vec2 gap = half - Abs(p);
    const float onRight = gap.x < gap.y ? half.x + half.y + p.y
                          : p.y < 0     ? std::abs(p.x)
                                        : 2 * (half.x + half.y) - std::abs(p.x);
    const float share = onRight / (4 * (half.x + half.y));
    const float around = p.x < 0 ? 1 - share : share;
    const float twice = 2 * (around - time * 0.035f);
    const float lap = twice - std::floor(twice);
    const float comet = std::pow(lap, 7.0f) * Smooth(1, 0.985f, lap);
    const float tube = 1 - Smooth(0.03f - pixel, 0.03f + pixel, d);
    const float core = 1 - Smooth(0, 0.014f + pixel, d);
    const float glow = std::pow(1 - d / 0.38f, 4.0f);
    return lights.flow * comet * (0.6f * tube + 0.25f * glow) + lights.hot * std::pow(comet, 8.0f) * 0.5f * core;
}

TEST(ArenaFrameFlow, ItsStretchesHoldEveryPixelWhereTheCometsShowAndLittleElse) {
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
    for (const Case& c : cases) {
        const std::vector<Rect> stretches = DisjointUnion(CometStretches(c.half, c.time, c.lights, c.pixel));
        int shown = 0, missed = 0;
        for (float x = -c.half.x - 0.4f; x < c.half.x + 0.4f; x += 0.0107f) {
            for (float y = -c.half.y - 0.4f; y < c.half.y + 0.4f; y += 0.0113f) {
                if (CometLight({x, y}, c.half, c.time, c.lights, c.pixel) < HalfStep) continue;
                ++shown;
                if (std::ranges::none_of(stretches, [&](const Rect& r) { return r.Contains({x, y}); })) ++missed;
            }
        }
        EXPECT_GT(shown, 1000) << c.time;
        EXPECT_EQ(missed, 0) << c.time;

        // The band that the whole frame draws is as wide as its glow both ways, all the way round.
        float area = 0;
        for (const Rect& stretch : stretches) area += stretch.width * stretch.height;
        EXPECT_LT(area, 0.5f * 4 * (c.half.x + c.half.y) * 2 * 0.38f) << c.time;
    }
}

TEST(ArenaFrameFlow, NothingShowsOfCometsTooDimForAColourStep) {
    EXPECT_TRUE(CometStretches({13.81f, 7.31f}, 2, {HalfStep, 0}, 0.02f).empty());
    EXPECT_TRUE(CometStretches({0, 7.31f}, 2, {3.75f, 5.9f}, 0.02f).empty());
}

} // namespace
} // namespace Wexmoral::TwoD
