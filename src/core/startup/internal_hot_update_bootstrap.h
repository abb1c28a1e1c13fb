#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/hotupdate/release_download.h"
#include "core/hotupdate/release_signature.h"
#include "core/startup/scene_names.h"
#include "core/startup/startup_splash.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/disk_writer.h"

namespace Wexmoral::HotUpdate {

class HotUpdatePanel;
class StartupErrorBox;

/// Takes the game from the first scene to the main menu behind the studio splash, then destroys itself.
///
/// The shipped game starts from its packaged content. An internal-test build with an update server starts from the
/// release that the server's channel names instead, downloaded and verified into a cache; else from the release
/// cached by an earlier start; else from the fallback release in the package.
class InternalHotUpdateBootstrap final : public Component {
public:
    static constexpr const char* DefaultEntryScene = Core::MainMenuSceneName;
    /// On the update server.
    static constexpr const char* ChannelPath = "/wexmoral/android/internal/channel.json";

    /// The build has no hot update at all.
    static bool FormalOfflineBuild();
    /// Starts from the packaged content: always, unless the build has hot update and a server to take it from.
    static bool UsesFormalStartup();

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

    // The internal-test start-up.
    static std::string ChannelAddress();
    const ReleaseKey* Key() const { return releaseKey ? &*releaseKey : nullptr; }
    Routine LoadInternalContent();
    /// The channel's release, else the cached one or the package's, with the reason why in `detail`.
    Routine ChooseRelease(std::shared_ptr<std::optional<ReleaseSource>> chosen);
    std::optional<ReleaseSource> ChooseLocalRelease(std::optional<ReleaseSource> fallback, const std::string& reason);
    Routine StartFromRelease(ReleaseSource release);
    Routine ReadFallbackRelease(std::shared_ptr<std::optional<ReleaseSource>> fallback);
    Routine PrepareRemoteRelease(SignedManifest remote, std::shared_ptr<std::optional<ReleaseSource>> result);
    Routine LoadReleaseCatalog(ReleaseSource source);
    Routine PreloadContent(HotUpdateManifest manifest);
    Routine LoadRuntimeAssemblies(ReleaseSource source);
    /// Runs `work` on the disk's thread over as many frames as it takes. When it throws, `detail` says why after
    /// `failure`, and `succeeded` is false.
    Routine OnDisk(std::function<void()> work, std::string failure, std::shared_ptr<bool> succeeded);
    void SetProgress(float newProgress) { progress = Clamp01(newProgress); }

    void SetStatus(std::string newStatus, float newProgress);
    /// The box says by the fault whether trying again can mend it.
    void Fail(std::string title, std::string message, ContentFault fault = ContentFault::Unknown);

    Ref<CanvasGroup> startupSplashCanvasGroup;
    Ref<StartupErrorBox> errorBox;
    Ref<HotUpdatePanel> panel;
    StartupSplash splash;
    std::optional<ReleaseKey> releaseKey;
    std::string status = "Starting...";
    std::string detail;
    float progress = 0;
    bool failed = false;
    bool running = false;
    /// Its thread ends with the start-up, once it has done what it was given.
    DiskWriter disk;
};

/// The cached release when there is no fallback, when this shell approved it, or when it needs a shell at least as
/// new as the fallback does; else the fallback.
std::optional<ReleaseSource> SelectPreferredLocalRelease(std::optional<ReleaseSource> cached,
                                                         std::optional<ReleaseSource> fallback);
/// Both are there, and the remote release was made for an older shell than the packaged one.
bool IsOlderThanEmbeddedAndroidContent(const HotUpdateManifest* remote, const HotUpdateManifest* embedded);
/// The location with the remote prefix replaced, when it names a file below it (the prefix ignoring case).
std::string RewriteInternalId(std::string_view location, std::string_view remotePrefix,
                              std::string_view replacementPrefix);

} // namespace Wexmoral::HotUpdate
