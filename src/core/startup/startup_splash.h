#pragma once

#include "engine/ui/canvas_group.h"

namespace Wexmoral::HotUpdate {

/// The studio logo's timing: it stays until the game is ready and for a minimum time, then fades over a ground that
/// stays opaque. The timing runs even with no view.
class StartupSplash {
public:
    static constexpr double StartupSplashHoldSeconds = 1.8;
    static constexpr double StartupSplashFadeSeconds = 1.0;

    /// Takes the view, else the scene's "BootstrapSplashCanvas", under `keeper` so that it outlives the scene.
    void Attach(CanvasGroup* splashView, SceneObject& keeper);

    /// Shows the logo, and starts its minimum time over.
    void Show();
    void MarkContentReady();
    void UpdateStartupSplashState();
    /// Until the logo has faded or the splash was hidden.
    bool IsVisible() const { return startupSplashVisible; }
    void Hide();

private:
    void SetStartupSplashAlpha(float alpha);

    Ref<CanvasGroup> view;
    double startupSplashStartedAt = 0;
    double formalLocalContentReadyAt = Infinity;
    bool startupSplashVisible = true;
};

} // namespace Wexmoral::HotUpdate
