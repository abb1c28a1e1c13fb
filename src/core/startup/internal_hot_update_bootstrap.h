#pragma once

#include <string>

#include "core/startup/scene_names.h"
#include "core/startup/startup_splash.h"
#include "engine/content/scene_loader.h"

namespace Wexmoral::HotUpdate {

class StartupErrorBox;

/// Takes the game from the first scene to the main menu behind the studio splash, then destroys itself.
class InternalHotUpdateBootstrap final : public Component {
public:
    static constexpr const char* DefaultEntryScene = Core::MainMenuSceneName;

    void BindStartupSplash(CanvasGroup& canvasGroup) { startupSplashCanvasGroup = canvasGroup; }

    /// The current step, or the title of the failure.
    const std::string& Status() const { return status; }
    const std::string& Detail() const { return detail; }
    float Progress() const { return progress; }
    bool ShouldDrawStartupPanel() const { return failed && !splash.IsVisible(); }

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(Run()); }
    void OnUpdate() override;

    Routine Run();
    Routine LoadLocalContent();
    Routine LoadEntryScene(std::string sceneAddress);
    Routine WaitForFormalSceneActivation();
    /// Waits for the operation, and fails under that title if it does.
    Routine Await(LoadHandle operation, const char* failureTitle);

    void SetStatus(std::string newStatus, float newProgress);
    void Fail(std::string title, std::string message);

    Ref<CanvasGroup> startupSplashCanvasGroup;
    Ref<StartupErrorBox> errorBox;
    StartupSplash splash;
    std::string status = "Starting...";
    std::string detail;
    float progress = 0;
    bool failed = false;
    bool running = false;
};

} // namespace Wexmoral::HotUpdate
