#pragma once

#include <functional>
#include <string>

#include "core/startup/scene_names.h"

/// Every scene change after start-up goes through here, one at a time.
namespace Wexmoral::Core::SceneRouter {

/// Resets the time scale and starts replacing the current scene. While a load runs the request is dropped.
/// `onFailure` is called if the load, this one or the one that was running, fails.
void Load(const std::string& sceneName, std::function<void()> onFailure = {});
bool IsLoading();

/// Compiles a scene's programs while the player is still choosing, one a frame, so that its load compiles none, and
/// then draws ahead the ways that it first draws late.
void PrepareScenePrograms(const std::string& sceneName);
/// Fetches a scene's bundles and compiles its programs while the player is still choosing, so that the change
/// itself is short.
void PrewarmSceneDependencies(const std::string& sceneName);
/// Gives them back, unless a load has claimed them.
void CancelSceneDependencyPreload(const std::string& sceneName);

void ResetForRuntime();

} // namespace Wexmoral::Core::SceneRouter
