/*
 * Draws the same set of tinted quads twice, once through a single SpriteStampRenderer and once
 * through a child object with its own SpriteRenderer for each pose, and expects both pictures to
 * match. A third picture without quads must differ, so two blank frames cannot pass for a match.
 * All three are built in one world, which is emptied of everything but the camera between them.
 */
#include "engine/render/sprite_stamp_renderer.h"
#include "render_test.h"

namespace Wexmoral {
namespace {

using SpriteStamps = RenderTest;

// A soft-edged box in world units, as the map pieces draw theirs: it reads every attribute of a quad.
constexpr std::string_view BoxShader = R"(uniform float _Shade = 0.0;
vec4 Shade() {
    vec2 point = (vShape - 0.5) * vSize;
    float depth = min(0.5 * vSize.x - abs(point.x), 0.5 * vSize.y - abs(point.y));
    float inside = clamp(depth / length(vec2(dFdx(vWorld.x), dFdy(vWorld.x))) + 0.5, 0.0, 1.0);
    return vec4(vColor.rgb * (0.4 + _Shade * vShape.x) * texture(_MainTex, vUv).rgb, vColor.a * inside);
})";

TEST_F(SpriteStamps, DrawWhatASpriteOnAChildObjectForEachWould) {
    const MaterialPtr material = MaterialOf(BoxShader);
    constexpr Color Tint{1, 0.6f, 0.2f, 0.7f};
    // Stretched, turned, overlapping and partly or wholly out of the view, under a parent that is turned and scaled.
    struct Pose {
        Vec2 position;
        float degrees;
        Vec2 scale;
    };
    // The last pose lies at x = 30 under a parent scaled by 1.3, so it ends near x = 38, far
    // beyond the view's right edge at 8.
    const Pose poses[] = {{{-3, 1}, 0, {0.2f, 1.5f}},
                          {{0.5f, 0.5f}, 30, {1.2f, 0.3f}},
                          {{1, 0.7f}, -75, {0.5f, 0.5f}},
                          {{3.6f, -2}, 0, {1, 1}},
                          {{30, 0}, 0, {1, 1}}};
    const auto draw = [&](const std::function<void(SceneObject&)>& add) {
        SceneObject& parent = SceneObject::Create("Pattern");
        parent.SetPose({0.3f, -0.2f}, 12);
        parent.SetLocalScale({1.3f, 0.8f});
        add(parent);
        // Later, at the same order: it must still lie on top.
        Square({0.8f, 0.6f}, Green.WithAlpha(0.5f));
        const TexturePtr picture = DrawPicture();
        // The loop walks a copy of the roots, so destroying one cannot disturb the iteration. The
        // camera stays, because the next picture is drawn through it.
        for (SceneObject* root : std::vector(World::Get().Roots())) {
            if (!root->Get<Camera>()) root->DestroyImmediately();
        }
        return picture;
    };

    const TexturePtr stamped = draw([&](SceneObject& parent) {
        auto& stamps = parent.Add<SpriteStampRenderer>();
        stamps.sprite = whiteSquare;
        stamps.material = material;
        stamps.color = Tint;
        // With 0.8 the shader's factor runs from 0.4 at one side of a quad to 1.2 at the other, so
        // a property that went missing, or a flipped quad, would show.
        stamps.properties.SetFloat("_Shade", 0.8f);
        for (const Pose& pose : poses) stamps.stamps.push_back(Affine::From(pose.position, pose.degrees, pose.scale));
    });
    const TexturePtr apart = draw([&](SceneObject& parent) {
        for (const Pose& pose : poses) {
            SceneObject& child = parent.CreateChild("Stamp");
            child.SetLocalPosition(pose.position);
            child.SetLocalRotation(pose.degrees);
            child.SetLocalScale(pose.scale);
            auto& sprite = child.Add<SpriteRenderer>(whiteSquare, 0, material);
            sprite.color = Tint;
            sprite.properties.SetFloat("_Shade", 0.8f);
        }
    });
    const TexturePtr empty = draw([](SceneObject&) {});
    EXPECT_TRUE(SamePicture(*stamped, *apart));
    EXPECT_FALSE(SamePicture(*stamped, *empty));
}

} // namespace
} // namespace Wexmoral
