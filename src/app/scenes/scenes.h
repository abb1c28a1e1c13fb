#pragma once

#include <string>
#include <vector>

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
/// The first map's backdrops, which are not in the arena's bundles: its load reads them ahead.
std::vector<std::string> ArenaScenePictures();
/// The shaders of the content that each scene draws with, whatever the player does in it: their programs are
/// compiled while it loads, and the others' are given back when it starts.
std::vector<std::string> MainMenuSceneShaders();
std::vector<std::string> ArenaSceneShaders();

} // namespace Wexmoral::App
