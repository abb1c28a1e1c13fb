#include "core/startup/internal_hot_update_bootstrap.h"

#include "core/startup/startup_error_box.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr const char* SceneLoadFailed = "Scene load failed";

} // namespace

void InternalHotUpdateBootstrap::OnCreate() {
    Object().MakePersistent();
    splash.Attach(startupSplashCanvasGroup, Object());
    splash.Show();
    errorBox = Object().Add<StartupErrorBox>();
    errorBox->SetEnabled(false);
    errorBox->retryPressed.Connect(*this, [this] { StartRoutine(Run()); });
}

void InternalHotUpdateBootstrap::OnUpdate() {
    splash.UpdateStartupSplashState();
    errorBox->SetEnabled(ShouldDrawStartupPanel());
}

Routine InternalHotUpdateBootstrap::Run() {
    if (std::exchange(running, true)) co_return;
    failed = false;
    detail.clear();
    progress = 0;
    splash.Show();
    try {
        co_await LoadLocalContent();
    } catch (...) {
        Log::CurrentException();
        if (!failed) Fail("Update startup failed", "An unexpected startup error occurred. Tap Retry to try again.");
    }
    running = false;
}

Routine InternalHotUpdateBootstrap::LoadLocalContent() {
    SetStatus("Loading local game content...", 0.2f);
    co_await Await(SceneLoader::Get().InitializeCatalog(), "Local content initialization failed");
    if (failed) co_return;

    co_await LoadEntryScene(DefaultEntryScene);
    if (failed) co_return;

    Log::Info("[FormalStartup] Local game ready; offline startup with no update/progress screen.");
    Object().Destroy();
}

Routine InternalHotUpdateBootstrap::LoadEntryScene(std::string sceneAddress) {
    SetStatus("Entering game...", 0.92f);
    co_await Await(SceneLoader::Get().Load(sceneAddress), SceneLoadFailed);
    if (failed) co_return;

    co_await WaitForFormalSceneActivation();
    co_await Await(SceneLoader::Get().Activate(sceneAddress), SceneLoadFailed);
    if (failed) co_return;

    // The splash's ground covers the menu's first frame.
    co_await NextFrame();
    splash.Hide();
    progress = 1;
}

Routine InternalHotUpdateBootstrap::WaitForFormalSceneActivation() {
    splash.MarkContentReady();
    while (splash.IsVisible()) co_await NextFrame();
}

Routine InternalHotUpdateBootstrap::Await(LoadHandle operation, const char* failureTitle) {
    while (!operation->done) co_await NextFrame();
    if (operation->error) Fail(failureTitle, operation->error->empty() ? "Unknown error" : *operation->error);
}

void InternalHotUpdateBootstrap::SetStatus(std::string newStatus, float newProgress) {
    status = std::move(newStatus);
    progress = Clamp01(newProgress);
}

void InternalHotUpdateBootstrap::Fail(std::string title, std::string message) {
    status = std::move(title);
    detail = std::move(message);
    failed = true;
    splash.Hide();
    Log::Error("[InternalHotUpdateBootstrap] {}: {}", status, detail);
}

} // namespace Wexmoral::HotUpdate
