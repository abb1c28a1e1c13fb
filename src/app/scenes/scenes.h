#pragma once

#include <string>
#include <vector>

#include "engine/render/shader_uses.h"

namespace Wexmoral::App {

/// The splash's pictures, and the window's icon.
inline constexpr const char* StudioLogo = "art/splash/StudioLogo";
inline constexpr const char* WindowIcon = "art/splash/WindowIcon";
/// Starts reading them on other threads, for the launch's first picture.
void ReadSplashAhead();

// Each fills the current, empty scene. Nothing that they create wakes before they return.
void BuildBootstrapScene();
void BuildMainMenuScene();
void BuildArenaScene();
/// The flags that the home page shows first, which are not in the menu's bundles: its load reads them ahead.
std::vector<std::string> MainMenuScenePictures();
/// The first map's backdrops, which are not in the arena's bundles: its load reads them ahead.
std::vector<std::string> ArenaScenePictures();
/// The shaders of the content that each scene may draw with, whatever the player does in it, and in which ways: their
/// programs are compiled while it loads, and the others are given back when it starts. The arena's follow its mode,
/// its maps, its enemies and the visual settings, and are asked again as those move on.
ShaderUses MainMenuSceneShaders();
ShaderUses ArenaSceneShaders();
/// Queues the ways that the home page's first frame draws, to be drawn ahead behind the splash.
void MainMenuSceneWaysAhead();
/// Queues the ways that a fight's first frame draws, and those that it first draws later, its shots, hits, pickups,
/// deaths and crown, to be drawn ahead on the pages that lead to the arena (`SceneLoader::WaysAhead`).
void ArenaSceneWaysAhead();

} // namespace Wexmoral::App
