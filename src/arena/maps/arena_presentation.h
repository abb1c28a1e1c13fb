#pragma once

#include <optional>

#include "arena/maps/arena_themes.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral {
class Camera;
}

namespace Wexmoral::TwoD {

/// What the scene shows round every map: the glowing frame, the flat backdrop and the camera's framing.
/// A missing piece is warned of once, and done without.
class ArenaPresentation {
public:
    static constexpr const char* BackdropName = "ArenaBackdrop";

    float backdropOverscan = 1.08f;

    SpriteRenderer* Frame();
    /// Without looking for it.
    SpriteRenderer* KnownFrame() const { return arenaFrameRenderer; }
    Camera* ArenaCamera();

    void ApplyArenaFrameTheme(const ArenaFrameTheme2D& theme);
    void ApplyArenaBackdropTheme(const ArenaBackdropTheme2D& theme);
    float IntroReveal() const { return arenaFrameIntroReveal; }
    void SetIntroReveal(float reveal);

    void FitCamera();
    /// Scales the backdrop to cover the camera's view, unless that view is the one it was last fitted to.
    void RefreshArenaBackdropFit(bool force = false);
    /// Keeps the frame flowing while the game is paused.
    static void AdvanceFrameTime(SpriteRenderer* frame);

    /// A copy of the frame that travels with a map. With a theme it is fresh and of the full size; without one it
    /// looks as the frame does now.
    SpriteRenderer& CreateSlideFrame(SceneObject& mapRoot, const char* name, const ArenaFrameTheme2D* theme);

private:
    SpriteRenderer* Backdrop();

    Ref<SpriteRenderer> arenaFrameRenderer;
    Ref<SpriteRenderer> arenaBackdropRenderer;
    Ref<Camera> arenaCamera;
    bool missingArenaFrameWarningLogged = false;
    bool missingArenaBackdropWarningLogged = false;
    bool missingArenaCameraWarningLogged = false;

    float arenaFrameIntroReveal = 1;
    Vec2 arenaFrameBaseScale = Vec2::One;
    std::optional<Vec2> arenaFrameBaseSize;
    /// The camera's aspect and half-height at the last backdrop fit.
    std::optional<Vec2> fittedCameraView;
    float authoredCameraSize = 0;
    float fittedCameraSize = 0;
};

} // namespace Wexmoral::TwoD
