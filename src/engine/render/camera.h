#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Wexmoral {

namespace Gl {
struct SceneTargets;
}

struct BloomSettings {
    bool active = false;
    float threshold = 0.9f; ///< brightness from which a pixel glows
    float intensity = 1;
    float scatter = 0.6f; ///< 0..1: how far the glow spreads
    float clamp = 8;      ///< the most that one pixel can contribute
};

/// Redraws the whole picture through a material, which gets it as its main texture.
struct ScreenPass {
    enum class Stage { BeforeBloom, AfterBloom };

    Stage stage;
    MaterialPtr material;
    PropertyBlock properties;
    /// For the first pass after the bloom, which adds the glow itself: a `mix` shader that spreads the bloom's last
    /// level in place of the bloom's own, with these properties, and leaves values of the pass's own in the glow's
    /// alpha, worked out at the glow's size for the pass to read with the glow.
    MaterialPtr glowSpread = nullptr;
};

/// Implemented by components on the camera's object. Asked once for each frame that is drawn.
class ScreenEffect {
public:
    virtual void AddPasses(std::vector<ScreenPass>& passes) = 0;

protected:
    ~ScreenEffect() = default;
};

/// An upright orthographic view centred on its object, filling the screen.
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    /// The camera that was enabled last, if any.
    static Camera* Main();

    float orthographicSize = 5; ///< half the visible height
    Color backgroundColor = Color::Black;
    BloomSettings bloom;
    /// Colours above 1 are kept, in a picture of floats, for the bloom and the passes; else they are clipped.
    bool allowHdr = true;
    /// Takes the renderer's anti-aliasing samples; else it draws with one.
    bool allowMsaa = true;

    float Aspect() const;
    /// The part of the world that it shows.
    Rect View() const;
    /// The viewport is 0..1 across the screen.
    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 WorldToScreen(Vec2 world) const;

private:
    friend class Renderer;

    void OnEnable() override;
    void OnDisable() override;

    /// What its scene is drawn through, made when it is first drawn. It goes with the camera, and so with its scene,
    /// and when the camera is disabled, as then nothing is drawn through it.
    std::unique_ptr<Gl::SceneTargets> targets;
};

} // namespace Wexmoral
