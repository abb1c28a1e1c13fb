/*
 * Brings the game from launch to its entry scene. Without hot update or an update host it loads
 * the local catalog; otherwise it weighs the server's signed release against the cached and
 * packaged ones, stores the server's files if that wins, and loads catalog, content, code and
 * scene from the chosen one. The steps are coroutines sharing `status`, `detail`, `progress` and
 * `failed`, which `OnUpdate` passes to the panel. Expected failures are recorded rather than
 * thrown, so a caller has to test `failed` or the result after an await. `Run` wraps it all and
 * serves the retry buttons.
 */
#include "core/startup/internal_hot_update_bootstrap.h"

#include <chrono>

#include <fmt/format.h>

#include "core/build_switches.h"
#include "core/hotupdate/game_modules.h"
#include "core/hotupdate/release_paths.h"
#include "core/startup/hot_update_panel.h"
#include "core/startup/startup_error_box.h"
#include "engine/base/strings.h"
#include "engine/content/content_fetch.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace Wexmoral::HotUpdate {
namespace {

constexpr const char* SceneLoadFailed = "Scene load failed";
constexpr const char* MetadataLoadFailed = "AOT metadata load failed";
constexpr const char* CodeLoadFailed = "Gameplay code load failed";
constexpr const char* NoKeyMessage = "The build has no valid update key, so no release can be trusted.";

// Progress of the internal-test start-up, from 0 to 1.
constexpr float CheckingProgress = 0.03f;
// Files take the bar from 0.08 to at most 0.42, below the 0.48 of the next step, so it does not
// run backwards.
constexpr float FirstFileProgress = 0.08f, FilesProgressSpan = 0.34f;
constexpr float ChosenProgress = 0.48f;
constexpr float CatalogProgress = 0.58f;
constexpr float FirstLabelProgress = 0.62f, LabelsProgressSpan = 0.22f;

/// 100-nanosecond units since the start of the year 1.
std::int64_t UtcTicks() {
    // The ticks from the year 1 to 1970, where `system_clock` begins to count. Its nanoseconds are
    // divided by 100 to match the unit.
    constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return TicksAtUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

// Strips every trailing slash, so `a/b//` becomes `a/b`. `RewriteInternalId` expects what follows
// a prefix to begin with a slash, and a prefix that ended in one would swallow it.
std::string WithoutTrailingSlashes(std::string_view text) {
    while (text.ends_with('/')) text.remove_suffix(1);
    return std::string(text);
}

std::string Describe(const LoadOperation& operation) {
    return operation.error && !operation.error->empty() ? *operation.error : "Unknown error";
}

} // namespace

std::string InternalHotUpdateBootstrap::ChannelAddress() {
    return "https://" + Core::buildSwitches.updateHost + ChannelPath;
}

bool InternalHotUpdateBootstrap::FormalOfflineBuild() {
    return !Core::buildSwitches.hotUpdate;
}

// A build with hot update on but a blank host has nowhere to ask, so it too starts from local
// content.
bool InternalHotUpdateBootstrap::UsesFormalStartup() {
    return FormalOfflineBuild() || IsBlank(Core::buildSwitches.updateHost);
}

// The retry buttons of both views start `Run` again. A formal start returns before `panel` and
// `releaseKey` are set, and the empty `panel` later tells `OnUpdate` to switch the error box
// instead.
void InternalHotUpdateBootstrap::OnCreate() {
    Object().MakePersistent();
    splash.Attach(startupSplashCanvasGroup, Object());
    splash.Show();
    errorBox = Object().Add<StartupErrorBox>();
    errorBox->SetEnabled(false);
    errorBox->retryPressed.Connect(*this, [this] { StartRoutine(Run()); });
    if (UsesFormalStartup()) return;

    panel = Object().Add<HotUpdatePanel>();
    panel->retryPressed.Connect(*this, [this] { StartRoutine(Run()); });
    releaseKey = ReleaseKey::FromHex(Core::buildSwitches.updatePublicKey);
}

void InternalHotUpdateBootstrap::OnUpdate() {
    splash.UpdateStartupSplashState();
    if (panel) {
        panel->state = {status, detail, progress, failed};
    } else {
        errorBox->SetEnabled(ShouldDrawStartupPanel());
    }
}

Routine InternalHotUpdateBootstrap::Run() {
    // A second press of Retry while a start is under way ends here, before it can reset the shared
    // fields.
    if (std::exchange(running, true)) co_return;
    failed = false;
    detail.clear();
    progress = 0;
    // `Fail` hides the splash and `LoadEntryScene` waits for it to end, so a retry has to show it
    // again.
    splash.Show();
    try {
        Routine sequence = UsesFormalStartup() ? LoadLocalContent() : LoadInternalContent();
        co_await sequence;
    } catch (...) {
        Log::CurrentException();
        // A failure already reported keeps its own, more exact text.
        if (!failed) Fail("Update startup failed", "An unexpected startup error occurred. Tap Retry to try again.");
    }
    // Reached after an exception too; with the flag left set, Retry would do nothing.
    running = false;
}

Routine InternalHotUpdateBootstrap::LoadLocalContent() {
    SetStatus("Loading local game content...", 0.2f);
    SceneLoader::Get().ClearLocationRewrite();
    co_await Await(SceneLoader::Get().InitializeCatalog(), "Local content initialization failed");
    if (failed) co_return;

    co_await LoadEntryScene(DefaultEntryScene);
    if (failed) co_return;

    Log::Info("[FormalStartup] Local game ready; offline startup with no update/progress screen.");
    Object().Destroy();
}

Routine InternalHotUpdateBootstrap::LoadInternalContent() {
    const auto chosen = std::make_shared<std::optional<ReleaseSource>>();
    Routine choose = ChooseRelease(chosen);
    co_await choose;
    if (failed || !*chosen) co_return;

    Routine start = StartFromRelease(std::move(**chosen));
    co_await start;
}

// Settles on one release or calls `Fail`. The package's release is read first because the server's
// is measured against it. The server's wins unless it cannot be had, belongs to an older shell or
// cannot be stored; then `ChooseLocalRelease` decides. `detail` carries the reason from step to
// step.
Routine InternalHotUpdateBootstrap::ChooseRelease(std::shared_ptr<std::optional<ReleaseSource>> chosen) {
    SetStatus("Checking internal test updates...", CheckingProgress);
    if (!releaseKey) {
        // Every release would be refused, so the server is not even asked.
        Fail("No playable content is available", NoKeyMessage);
        co_return;
    }
    const auto fallback = std::make_shared<std::optional<ReleaseSource>>();
    Routine readFallback = ReadFallbackRelease(fallback);
    co_await readFallback;

    const std::string channel = ChannelAddress();
    // The ticks make each address new, so a cache on the way cannot answer with an earlier
    // manifest. Manifest and signature share one query.
    const std::string query = fmt::format("?shell={}&nonce={}", ShellVersion, UtcTicks());
    const auto remote = std::make_shared<Fetched<SignedManifest>>();
    Routine readChannel =
        ReadManifest(channel + query, channel + std::string(SignatureSuffix) + query, channel, Key(), remote);
    co_await readChannel;
    // Why the server's release is not used outweighs why the package's is missing.
    if (!remote->value) detail = remote->error;

    // Stops the start even when local content could be played: content for shell 5 on shell 4
    // calls for a new package.
    if (remote->value && remote->value->manifest.minimumShellVersion > ShellVersion) {
        Fail("A new internal APK is required", fmt::format("Content requires shell {}; installed shell is {}.",
                                                           remote->value->manifest.minimumShellVersion, ShellVersion));
        co_return;
    }
    // With shell 4 installed, a server release for shell 3 passes the test above but loses to
    // packaged content for shell 4. Equal versions keep the server's.
    if (*fallback && remote->value &&
        IsOlderThanEmbeddedAndroidContent(&remote->value->manifest, &(*fallback)->manifest)) {
        detail = fmt::format("Server content belongs to shell {}; using installed APK content generation {}.",
                             remote->value->manifest.minimumShellVersion, (*fallback)->manifest.minimumShellVersion);
        remote->value.reset();
    }
    // Why the server's release is not played: it could not be had, or a valid one could not be stored.
    std::string serverReason = remote->error;
    if (remote->value) {
        Routine prepare = PrepareRemoteRelease(std::move(*remote->value), chosen);
        co_await prepare;
        // `PrepareRemoteRelease` signals a refusal by leaving `chosen` empty, with the reason in
        // `detail`.
        if (!*chosen) serverReason = detail;
    }

    if (!*chosen) *chosen = ChooseLocalRelease(std::move(*fallback), IsBlank(detail) ? remote->error : detail);
    if (!*chosen) {
        Fail("No playable content is available",
             IsBlank(serverReason) ? "The APK has no fallback release and the server has no valid release."
                                   : serverReason);
    }
}

// The caller may pass `detail` itself as `reason`. The new text is therefore built whole before it
// is assigned, while the old one can still be read.
std::optional<ReleaseSource> InternalHotUpdateBootstrap::ChooseLocalRelease(std::optional<ReleaseSource> fallback,
                                                                            const std::string& reason) {
    std::optional<ReleaseSource> chosen = SelectPreferredLocalRelease(TryOpenCachedRelease(Key()), std::move(fallback));
    if (chosen) {
        // Only the package's release is read from a location rather than a folder.
        detail = (IsBlank(reason) ? "" : reason + "\n") + "Using " +
                 (chosen->isUrl ? "APK fallback" : "cached content") + ": " + chosen->manifest.releaseId;
        Log::Warning("[InternalHotUpdateBootstrap] Remote update was not selected. {}", detail);
    }
    return chosen;
}

Routine InternalHotUpdateBootstrap::StartFromRelease(ReleaseSource release) {
    SetStatus("Preparing " + release.manifest.version + "...", ChosenProgress);
    const std::string entryScene =
        IsBlank(release.manifest.entryScene) ? DefaultEntryScene : release.manifest.entryScene;
    // The order counts: labels need the release's catalog, and the scene comes last, when its
    // content and code are in place. Each step takes its own copy of what it is given.
    Routine steps[] = {LoadReleaseCatalog(release), PreloadContent(release.manifest), LoadRuntimeAssemblies(release),
                       LoadEntryScene(entryScene)};
    for (Routine& step : steps) {
        co_await step;
        if (failed) {
            RestorePreviousRelease(release.manifest.releaseId);
            co_return;
        }
    }

    // Marked only once the entry scene is active, so a release that fails to load is not activated
    // here. By then the game is playable, so failing to mark it is merely logged.
    if (release.activateOnSuccess) {
        try {
            ActivateRelease(release.manifest.releaseId);
        } catch (const std::exception& error) {
            Log::Warning("[InternalHotUpdateBootstrap] The playable release could not be marked active.\n{}",
                         error.what());
        }
    }
    Object().Destroy();
}

// A missing or refused package release is no failure yet, as the server may have one: the reason
// goes to `detail` and `fallback` stays empty. `rewriteRemoteIds` is set because the content's
// locations name the server while the files lie under `root`.
Routine InternalHotUpdateBootstrap::ReadFallbackRelease(std::shared_ptr<std::optional<ReleaseSource>> fallback) {
    const std::string root =
        ContentFetch::FileLocation(ToUtf8(ToPath(Application::PackageFolder()) / FallbackFolderName));
    const std::string manifest = CombineUrl(root, ManifestFileName);
    const auto read = std::make_shared<Fetched<SignedManifest>>();
    Routine readManifest = ReadManifest(manifest, manifest + std::string(SignatureSuffix), manifest, Key(), read);
    co_await readManifest;
    if (!read->value) {
        detail = read->error;
        co_return;
    }
    *fallback = ReleaseSource{
        .manifest = std::move(read->value->manifest), .root = root, .isUrl = true, .rewriteRemoteIds = true};
}

// Checks the manifest, brings each file into the staging and commits it. Expected trouble ends it
// with a reason in `detail` and `result` empty, without `Fail`, so the caller can still turn to a
// local release.
Routine InternalHotUpdateBootstrap::PrepareRemoteRelease(SignedManifest remote,
                                                         std::shared_ptr<std::optional<ReleaseSource>> result) {
    const HotUpdateManifest& manifest = remote.manifest;
    if (!ValidateManifest(&manifest, ChannelAddress(), detail)) co_return;
    // The id is handed to `ReleaseStaging` below, so it is judged before the disk is touched.
    if (!IsSafeReleaseId(manifest.releaseId)) {
        detail = "The server release id is unsafe.";
        co_return;
    }
    if (!manifest.remoteBaseUrl.starts_with(ContentFetch::HttpsScheme)) {
        detail = "The server release's address is not HTTPS: " + manifest.remoteBaseUrl;
        co_return;
    }

    // Each step that touches the disk runs on the start-up's disk thread, and the frames go on while it does: with a
    // slow disk, storing the manifest and its signature alone takes more than a second. That thread shares the
    // staging, as it may still be writing when this routine is stopped.
    const auto staging = std::make_shared<std::optional<ReleaseStaging>>();
    const auto stored = std::make_shared<bool>();
    Routine prepare =
        OnDisk([staging, id = manifest.releaseId] { staging->emplace(id); }, "Cannot prepare update storage.", stored);
    co_await prepare;
    if (!*stored) co_return;

    const std::vector<const HotUpdateFileEntry*> files = EnumerateBootstrapFiles(manifest);
    const float count = static_cast<float>(std::max<std::size_t>(files.size(), 1));
    for (std::size_t index = 0; index < files.size(); ++index) {
        const HotUpdateFileEntry& entry = *files[index];
        // The third of four files starts at 0.08 + 2 × 0.34 / 4 = 0.25.
        SetStatus("Downloading " + entry.name + "...", FirstFileProgress + index * FilesProgressSpan / count);
        const auto reused = std::make_shared<bool>();
        // `entry` is captured by copy, since the job may outlast this routine and the manifest
        // that the reference leads to.
        Routine reuse = OnDisk([staging, entry, reused] { *reused = (**staging).ReuseCached(entry); },
                               "Cannot verify " + entry.name + ".", stored);
        co_await reuse;
        if (!*stored) co_return;
        if (*reused) continue;

        // Straight to its draft in the staging folder, checked as it comes.
        const auto draft = std::make_shared<std::filesystem::path>();
        Routine makeDraft = OnDisk([staging, entry, draft] { *draft = (**staging).Draft(entry); },
                                   "Cannot store " + entry.name + ".", stored);
        co_await makeDraft;
        if (!*stored) co_return;
        const auto download = std::make_shared<Fetched<std::filesystem::path>>();
        Routine fetch = DownloadReleaseFile(CombineUrl(manifest.remoteBaseUrl, entry.path), entry, *draft, download);
        co_await fetch;
        if (!download->value) {
            detail = download->error;
            co_return;
        }
        Routine store =
            OnDisk([staging, entry] { (**staging).StoreDraft(entry); }, "Cannot store " + entry.name + ".", stored);
        co_await store;
        if (!*stored) co_return;
    }

    // The manifest is stored and committed after every file is in place, so an update that stops
    // earlier does not reach `Commit`. Only the text and the signature are moved out of `remote`,
    // as `manifest` still refers into it below.
    Routine commit = OnDisk(
        [staging, text = std::move(remote.text), signature = std::move(remote.signature)] {
            (**staging).StoreManifest(text, signature);
            (**staging).Commit();
        },
        "Cannot store the update manifest.", stored);
    co_await commit;
    if (!*stored) co_return;
    *result = ReleaseSource{.manifest = manifest, .root = ToUtf8((**staging).Root()), .activateOnSuccess = true};
}

// Runs `work` as a job on `disk` and polls it once a frame. What the job threw surfaces at `Take`
// and becomes `detail`: the `failure` text, then the error on a new line. `succeeded` is set on
// either outcome, so callers can reuse one flag for successive jobs.
Routine InternalHotUpdateBootstrap::OnDisk(std::function<void()> work, std::string failure,
                                           std::shared_ptr<bool> succeeded) {
    BackgroundJob<void> job = disk.Write(std::move(work));
    while (!job.IsReady()) co_await NextFrame();
    try {
        job.Take();
        *succeeded = true;
    } catch (const std::exception& error) {
        detail = failure + "\n" + error.what();
        *succeeded = false;
    }
}

Routine InternalHotUpdateBootstrap::LoadReleaseCatalog(ReleaseSource source) {
    const HotUpdateManifest& manifest = source.manifest;
    if (!manifest.catalog) {
        Fail("Content catalog is missing", "The update manifest names no content catalog of the game's content.");
        co_return;
    }
    SceneLoader& loader = SceneLoader::Get();
    // The package's content names server locations, so they are turned towards `root`. The other
    // branch matters after a retry, when a rewrite from the earlier attempt may still be in force.
    if (source.rewriteRemoteIds) {
        loader.SetLocationRewrite([remote = WithoutTrailingSlashes(manifest.remoteBaseUrl),
                                   local = WithoutTrailingSlashes(source.root)](std::string_view location) {
            return RewriteInternalId(location, remote, local);
        });
    } else {
        loader.ClearLocationRewrite();
    }
    loader.SetTrustedCertificates(Core::buildSwitches.trustedCertificatesFile);
    loader.SetDownloadCacheFolder(ContentFilesRoot());

    SetStatus("Loading content catalog...", CatalogProgress);
    co_await Await(loader.InitializeCatalog(), "Content initialization failed");
    if (failed) co_return;

    loader.RemoveCatalogs();
    const std::string path = ResolveReleaseLocation(source, manifest.catalog->path);
    const LoadHandle load = loader.LoadCatalog({.location = source.isUrl ? path : ContentFetch::FileLocation(path),
                                                .sha256 = manifest.catalog->sha256,
                                                .size = static_cast<std::uint64_t>(manifest.catalog->size)});
    co_await Await(load, "Content catalog load failed");
}

Routine InternalHotUpdateBootstrap::PreloadContent(HotUpdateManifest manifest) {
    const std::vector<std::string>& labels = manifest.preloadLabels;
    const float count = static_cast<float>(labels.size());
    for (std::size_t index = 0; index < labels.size(); ++index) {
        if (IsBlank(labels[index])) continue;
        // Labels get equal shares whatever their size: with two, the second at half is 0.62 + 0.22
        // × 1.5 / 2 = 0.785. A blank label is skipped but keeps its share.
        const auto labelProgress = [&](float fraction) {
            return FirstLabelProgress + LabelsProgressSpan * (static_cast<float>(index) + Clamp01(fraction)) / count;
        };
        SetStatus(fmt::format("Preparing content {}/{}...", index + 1, labels.size()), labelProgress(0));
        const LoadHandle download = SceneLoader::Get().DownloadDependencies(labels[index]);
        while (!download->done) {
            SetProgress(labelProgress(download->progress));
            co_await NextFrame();
        }
        if (download->error) {
            Fail("Content download failed", Describe(*download));
            co_return;
        }
    }
    // A file is fetched only with a label, so one that none brought would fail the game where it is first read.
    if (const std::vector<std::string> missing = SceneLoader::Get().MissingReleaseFiles(); !missing.empty()) {
        Fail("Content download failed", fmt::format("{} is in no preloaded label.", missing.front()));
    }
}

// Goes through the whole metadata list before the code list; either may be absent. Metadata
// reports trouble by a nonzero code and a module by an exception, and both end in `Fail` with the
// entry's name.
Routine InternalHotUpdateBootstrap::LoadRuntimeAssemblies(ReleaseSource source) {
    const HotUpdateManifest& manifest = source.manifest;
    for (const auto* list : {&manifest.aotMetadataAssemblies, &manifest.hotUpdateAssemblies}) {
        if (!*list) continue;
        const bool metadata = list == &manifest.aotMetadataAssemblies;
        const char* title = metadata ? MetadataLoadFailed : CodeLoadFailed;
        for (const std::optional<HotUpdateFileEntry>& entry : **list) {
            const auto bytes = std::make_shared<Fetched<std::string>>();
            Routine read = ReadReleaseFile(source, *entry, bytes);
            co_await read;
            if (!bytes->value) {
                Fail(title, "Cannot read " + entry->name);
                co_return;
            }
            if (metadata) {
                if (const int code = LoadCodeMetadata(*bytes->value); code != 0) {
                    Fail(title, fmt::format("{}: {}", entry->name, code));
                    co_return;
                }
                continue;
            }
            const auto kept = std::make_shared<std::optional<std::filesystem::path>>();
            const auto written = std::make_shared<bool>();
            // The job shares `bytes` and `kept`, so both last even if this routine is stopped
            // while it writes.
            Routine keep = OnDisk(
                [bytes, kept, folder = Application::DataFolder()] { *kept = KeepGameModule(*bytes->value, folder); },
                entry->name, written);
            co_await keep;
            if (!*written) {
                Fail(title, detail);
                co_return;
            }
            try {
                LoadGameModule(entry->name, *bytes->value, *kept);
            } catch (const std::exception& error) {
                Fail(title, entry->name + "\n" + error.what());
                co_return;
            }
        }
    }
}

// Loading and activating are separate, so that the loaded scene can wait until the splash has run
// its course. `progress` reaches 1 only once the scene is active.
Routine InternalHotUpdateBootstrap::LoadEntryScene(std::string sceneAddress) {
    SetStatus("Entering game...", 0.92f);
    co_await Await(SceneLoader::Get().Load(sceneAddress), SceneLoadFailed);
    if (failed) co_return;

    // While the splash holds: the ways that the scene's first frame draws, which would stall it.
    SceneLoader::Get().PrepareProgramsAhead(sceneAddress, true);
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

// Waits for the operation and turns its error into `Fail`. That does not throw, so the caller must
// test `failed` before it relies on the result.
Routine InternalHotUpdateBootstrap::Await(LoadHandle operation, const char* failureTitle) {
    while (!operation->done) co_await NextFrame();
    if (operation->error) Fail(failureTitle, Describe(*operation), operation->fault);
}

void InternalHotUpdateBootstrap::SetStatus(std::string newStatus, float newProgress) {
    status = std::move(newStatus);
    progress = Clamp01(newProgress);
}

// Records the failure but does not stop the caller, which must return by itself. The splash goes,
// so that the message can be seen. The panel shows `title` and `message`, while the error box gets
// a text chosen by `fault`.
void InternalHotUpdateBootstrap::Fail(std::string title, std::string message, ContentFault fault) {
    status = std::move(title);
    detail = std::move(message);
    failed = true;
    splash.Hide();
    Log::Error("[InternalHotUpdateBootstrap] {}: {}", status, detail);
    errorBox->SetMessage(StartupErrorTextFor(fault, Log::FilePath()));
}

// The cached release wins unless the package belongs to a newer shell and the cache is not
// approved by the current one: cached 3 against packaged 4 gives the package, or the cache if
// approved. With neither, the result is empty.
std::optional<ReleaseSource> SelectPreferredLocalRelease(std::optional<ReleaseSource> cached,
                                                         std::optional<ReleaseSource> fallback) {
    if (!cached) return fallback;
    if (!fallback || cached->approvedByCurrentShell ||
        cached->manifest.minimumShellVersion >= fallback->manifest.minimumShellVersion)
        return cached;
    return fallback;
}

bool IsOlderThanEmbeddedAndroidContent(const HotUpdateManifest* remote, const HotUpdateManifest* embedded) {
    return remote && embedded && remote->minimumShellVersion < embedded->minimumShellVersion;
}

std::string RewriteInternalId(std::string_view location, std::string_view remotePrefix,
                              std::string_view replacementPrefix) {
    // An empty prefix would match the start of every location, so it rewrites nothing. With the
    // prefix `srv/rel`, both `srv/rel/a.bin` and `srv/release/a.bin` get past this test, and the
    // slash test below turns the second away.
    if (IsBlank(remotePrefix) || location.size() < remotePrefix.size() ||
        !EqualsIgnoreCase(location.substr(0, remotePrefix.size()), remotePrefix))
        return std::string(location);
    // Only a file below the prefix, whole folder names and no way up, is read from the package's copy.
    const std::string_view rest = location.substr(remotePrefix.size());
    if (!rest.starts_with('/') || !IsSafeRelativePath(rest.substr(1))) return std::string(location);
    return std::string(replacementPrefix) + std::string(rest);
}

} // namespace Wexmoral::HotUpdate
