/*
 * Carries out one scene change at a time and keeps the bundles fetched ahead for later ones. A
 * change goes from Load to Activate once the content has arrived, and ends when the world reports
 * the new scene or when either step fails. `running` is set for that whole span and turns further
 * requests away. A prewarmed scene has an entry in the preload map, which a load of that scene
 * claims and removes when it ends.
 */
#include "core/startup/scene_router.h"

#include "engine/base/strings.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace Wexmoral::Core::SceneRouter {
namespace {

struct SceneDependencyPreload {
    std::string sceneName;
    double startedAt;
    std::vector<std::string> bundles;
    // Bundles whose load has not completed yet, whether it will succeed or fail.
    std::size_t pendingBundleCount = 0;
    std::optional<std::string> failure;
    // Once set, dropping the preload no longer gives its bundles back, since the load relies on
    // them.
    bool claimedByLoad = false;
};

struct RunningLoad {
    std::string sceneName;
    // The scene to go back to when activating the new one fails.
    std::string previousSceneName;
    std::vector<std::function<void()>> failureHandlers;
    Connection sceneLoaded;
};

// Completion handlers hold a preload weakly, so one that has been dropped from here is over.
std::map<std::string, std::shared_ptr<SceneDependencyPreload>> sceneDependencyPreloads;
std::optional<RunningLoad> running;

void ReleaseSceneDependencyPreload(const SceneDependencyPreload& preload) {
    for (const std::string& bundle : preload.bundles) {
        if (!preload.claimedByLoad) SceneLoader::Get().ReleaseBundle(bundle);
    }
    // The map may hold the last reference, so the key is copied first and `preload` must not be
    // used after this line.
    sceneDependencyPreloads.erase(std::string(preload.sceneName));
}

// A successful preload stays in the map, holding its bundles until a load or a cancel takes it.
// One that failed or had no bundles is dropped, so that a later prewarm can start afresh.
void FinishSceneDependencyPreload(const SceneDependencyPreload& preload) {
    if (preload.failure) {
        Log::Warning("[SceneRouter] Scene dependency preload failed: {}\n{}", preload.sceneName, *preload.failure);
    } else if (!preload.bundles.empty()) {
        return Log::Info("[SceneRouter] Prewarmed {} bundle dependencies for {} in {:.3f}s.", preload.bundles.size(),
                         preload.sceneName, Time::Real() - preload.startedAt);
    }
    ReleaseSceneDependencyPreload(preload);
}

void HandleSceneDependencyLoaded(SceneDependencyPreload& preload, const LoadOperation& completed) {
    // Only the first error is kept, and a failed bundle counts down like any other. With three
    // bundles of which the second fails, the count goes 3, 2, 1, 0, and only then is the whole
    // preload given back.
    if (completed.error && !preload.failure) {
        preload.failure = "Unable to preload a dependency for " + preload.sceneName + ". " + *completed.error;
    }
    if (--preload.pendingBundleCount == 0) FinishSceneDependencyPreload(preload);
}

// Needs a running load, as it dereferences `running` unchecked.
RunningLoad EndLoad() {
    RunningLoad ended = *std::exchange(running, std::nullopt);
    sceneDependencyPreloads.erase(ended.sceneName);
    return ended;
}

/// `displaced`: the failure came while the scene was being built, and the old one is already gone.
void HandleSceneLoadFailure(const std::string& error, bool displaced) {
    // Ended before the handlers run, so that one of them can ask for another scene; with `running`
    // still set, that request would be dropped.
    const RunningLoad failed = EndLoad();
    Log::Error("[SceneRouter] The content scene load failed: {}\n{}", failed.sceneName, error);
    // The old scene is built again, unless it is the one that just failed: a reload then falls back to the menu.
    if (displaced) {
        const bool reload = failed.previousSceneName == failed.sceneName;
        SceneLoader::Get().Activate(reload ? MainMenuSceneName : failed.previousSceneName);
    }
    for (const auto& handler : failed.failureHandlers) Guarded(handler);
}

void Activate(const LoadOperation& loaded) {
    if (loaded.error) return HandleSceneLoadFailure(*loaded.error, false);
    // Over before the new scene's first-frame callbacks, which may ask for another scene.
    running->sceneLoaded = World::Get().sceneLoaded.Connect([](const std::string&) { EndLoad(); });
    SceneLoader::Get().Activate(running->sceneName)->completed = [](const LoadOperation& activated) {
        if (activated.error) HandleSceneLoadFailure(*activated.error, true);
    };
}

} // namespace

void Load(const std::string& sceneName, std::function<void()> onFailure) {
    if (!running) {
        Time::SetScale(1);
        running = RunningLoad{sceneName, World::Get().SceneName()};
        // Claimed before the load starts, so that neither a cancel nor a failed preload gives the
        // bundles back while it runs.
        if (const auto preload = sceneDependencyPreloads.find(sceneName); preload != sceneDependencyPreloads.end()) {
            preload->second->claimedByLoad = true;
        }
        SceneLoader::Get().Load(sceneName)->completed = Activate;
    }
    if (onFailure) running->failureHandlers.push_back(std::move(onFailure));
}

bool IsLoading() {
    return running.has_value();
}

void PrepareScenePrograms(const std::string& sceneName) {
    if (running || IsBlank(sceneName)) return;
    try {
        SceneLoader::Get().PrepareProgramsAhead(sceneName, true);
    } catch (const ContentError& error) {
        // Compiling ahead is only a head start, so a failure is logged and goes no further.
        Log::Warning("[SceneRouter] The programs of {} cannot be compiled ahead: {}", sceneName, error.what());
    }
}

void PrewarmSceneDependencies(const std::string& sceneName) {
    PrepareScenePrograms(sceneName);
    // A scene already in the map is not fetched twice, whether its bundles are still on their way
    // or already there.
    if (running || IsBlank(sceneName) || sceneDependencyPreloads.contains(sceneName)) return;
    const auto preload = std::make_shared<SceneDependencyPreload>(SceneDependencyPreload{sceneName, Time::Real()});
    sceneDependencyPreloads[sceneName] = preload;
    try {
        preload->bundles = SceneLoader::Get().BundlesOf(sceneName);
    } catch (const ContentError& error) {
        preload->failure = error.what();
    }

    // Set in full before the first request: counted up bundle by bundle, it could reach zero after
    // the first completion and finish the preload early.
    preload->pendingBundleCount = preload->bundles.size();
    const std::weak_ptr weak = preload;
    for (const std::string& bundle : preload->bundles) {
        SceneLoader::Get().LoadBundle(bundle)->completed = [weak, bundle](const LoadOperation& loaded) {
            if (const auto current = weak.lock()) return HandleSceneDependencyLoaded(*current, loaded);
            // Cancelled while this bundle was on its way.
            SceneLoader::Get().ReleaseBundle(bundle);
        };
    }
    // With no bundles, or when the lookup threw, no completion will come to finish the preload,
    // and its entry would block later prewarms.
    if (preload->bundles.empty()) FinishSceneDependencyPreload(*preload);
}

void CancelSceneDependencyPreload(const std::string& sceneName) {
    const auto preload = sceneDependencyPreloads.find(sceneName);
    // A claimed entry is left alone; EndLoad removes it.
    if (preload != sceneDependencyPreloads.end() && !preload->second->claimedByLoad) {
        ReleaseSceneDependencyPreload(*preload->second);
    }
}

void ResetForRuntime() {
    // Failure handlers of a load in progress are dropped without being called.
    running.reset();
    sceneDependencyPreloads.clear();
}

} // namespace Wexmoral::Core::SceneRouter
