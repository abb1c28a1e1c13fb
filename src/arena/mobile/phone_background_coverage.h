#pragma once

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Camera;
class SpriteRenderer;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

/// Marks a backdrop that has been fitted to cover a phone's view.
class PhoneBackgroundCoverage2D final : public Component {
public:
    static constexpr float Overscan = 1.04f;
    static constexpr float CameraMotionPadding = 1;

    static Vec2 ViewSize(const Camera* camera);
    /// What must be covered so that no edge shows, even while the camera shakes.
    static Vec2 SurfaceSize(Vec2 view);
    /// The scale (x, y) and offset (z, w) that crop a sprite to a rectangle's shape, mirrored when reversed.
    static Vec4 CoverUv(const Sprite& sprite, Vec2 rectangle, bool reverse);
    static void Fit(SpriteRenderer* renderer, const MaterialPtr& material, Vec2 view);
};

} // namespace Wexmoral::TwoD
