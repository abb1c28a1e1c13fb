/*
 * Checks the values behind a map's look: frame and backdrop themes, which need no scene, and the
 * sizes given to map sprites, which do. The themes are compared through their own approximate
 * equality, so its tolerance is pinned here too. The sprite tests follow a wanted world size back
 * through scale and glow margin to the size stored on the renderer.
 */
#include "arena/maps/arena_themes.h"

#include "arena/maps/arena_frame_layout.h"
#include "feel/effects/neon_materials.h"
#include "support/engine_test.h"

namespace Wexmoral::TwoD {
namespace {

ArenaFrameTheme2D FrameTheme(Color frame, float styleBlend) {
    ArenaFrameTheme2D theme;
    theme.frameColor = frame;
    theme.styleBlend = styleBlend;
    return theme;
}

TEST(ArenaThemes, AFrameThemeKeepsItsStyleInRangeAndBlendsNoFurtherThanItsEnds) {
    const ArenaFrameTheme2D dashed = FrameTheme({0.2f, 0.4f, 2}, 1.7f), tube = FrameTheme({1.4f, 0.1f, 0}, -0.2f);
    EXPECT_EQ(dashed.StyleBlend(), 1);
    EXPECT_EQ(tube.StyleBlend(), 0);
    EXPECT_TRUE(ArenaFrameTheme2D::Lerp(tube, dashed, 2).ApproximatelyEquals(dashed));
    EXPECT_TRUE(ArenaFrameTheme2D::Lerp(tube, dashed, -1).ApproximatelyEquals(tube));
    // The ends are held in range before they are blended: 0 to 1 gives 0.25 here, where the raw
    // -0.2 and 1.7 would give 0.275.
    EXPECT_NEAR(ArenaFrameTheme2D::Lerp(tube, dashed, 0.25f).StyleBlend(), 0.25f, 1e-6);

    // The tolerance for one colour channel lies between these two differences.
    for (const auto& [difference, same] : {std::pair{0.00005f, true}, {0.0002f, false}}) {
        ArenaFrameTheme2D nudged = dashed;
        nudged.hotColor.b += difference;
        EXPECT_EQ(nudged.ApproximatelyEquals(dashed), same) << difference;
    }
}

TEST(ArenaThemes, ABackdropIsOpaqueAndEasesThroughASlide) {
    const ArenaBackdropTheme2D red{{1, 0, 0, 0.3f}, {0, 0, 1, 0.3f}}, night{{0, 0.1f, 0.2f}, {0, 0, 0}};
    EXPECT_EQ(red.CenterColor().a, 1);
    EXPECT_EQ(red.EdgeColor().a, 1);
    // The easing is a smoothstep, 3t² - 2t³, with t held to 1: 0.25 gives 0.1875 - 0.03125 =
    // 0.15625, and 1.4 ends at 1.
    for (const auto& [t, eased] : {std::pair{0.5f, 0.5f}, {0.25f, 0.15625f}, {1.4f, 1.0f}}) {
        EXPECT_TRUE(ArenaBackdropTheme2D::LerpForTransition(red, night, t)
                        .ApproximatelyEquals(ArenaBackdropTheme2D::Lerp(red, night, eased)))
            << t;
    }
}

class MapSpriteSizes : public EngineTest {};

TEST_F(MapSpriteSizes, AWorldSizeHoldsUnderAMirroredParentAndTheFrameLeavesRoomForItsGlow) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetLocalScale({2, -0.5f});
    SpriteRenderer& backdrop = parent.CreateChild("Backdrop").Add<SpriteRenderer>(Sprite::Load("art/arena/Blank"));
    MapGeometrySize2D::SetWorldSize(backdrop, {32, 18});
    // The size is divided by the parent's scale without its sign: 32 / 2 = 16 and 18 / 0.5 = 36. A
    // negative size would come out if the mirroring were kept.
    EXPECT_VEC_NEAR(*backdrop.slicedSize, (Vec2{16, 36}), 1e-4);

    SpriteRenderer& frame =
        SceneObject::Create("Frame").Add<SpriteRenderer>(Sprite::Load("art/arena/Blank"), 0, NeonMaterials::Frame());
    frame.Object().SetLocalScale(3);
    ArenaFrameLayout2D::SetSize(frame, {17, 9.6f});
    // The sprite is larger than the arena by 1 and 0.4 in all, and the scale of 3 is put back to
    // one so that it cannot multiply that size.
    EXPECT_VEC_NEAR(*frame.slicedSize, (Vec2{18, 10}), 1e-4);
    EXPECT_EQ(frame.Object().LocalScale(), Vec2::One);
}

TEST_F(MapSpriteSizes, TheFrameDrawsItsBandWhereItsShaderPutsTheTubeAndGlow) {
    // The shipped frame's tube lies (0.69, 0.39) in from the sprite's edges, and its glow reaches 0.38 from it.
    const ShaderPtr shader = Shader::Find(NeonMaterials::FrameShaderName);
    ASSERT_TRUE(shader);
    const FrameTube tube = FrameTube::Of(*shader);
    // Both edges carry a margin of 0.05 beyond the glow. Across, 0.69 + 0.38 + 0.05 = 1.12 and
    // 0.69 - 0.38 - 0.05 = 0.26; upwards the second sum falls below zero and is held at 0.
    EXPECT_VEC_NEAR(ArenaFrameLayout2D::DrawnEdges(tube), (Vec2{1.12f, 0.82f}), 1e-6);
    EXPECT_VEC_NEAR(ArenaFrameLayout2D::UndrawnEdges(tube), (Vec2{0.26f, 0}), 1e-6);

    // A glow that reaches past the tube's inset leaves no room outside the band, and a wider inset moves it in.
    FrameTube wide = tube;
    wide.inset = {2, 0.1f};
    wide.glowReach = 0.5f;
    EXPECT_VEC_NEAR(ArenaFrameLayout2D::DrawnEdges(wide), (Vec2{2.55f, 0.65f}), 1e-6);
    EXPECT_VEC_NEAR(ArenaFrameLayout2D::UndrawnEdges(wide), (Vec2{1.45f, 0}), 1e-6);
}

} // namespace
} // namespace Wexmoral::TwoD
