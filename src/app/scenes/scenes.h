#pragma once

#include <string>
#include <vector>

namespace Wexmoral::App {

// Each fills the current, empty scene. Nothing that they create wakes before they return.
void BuildBootstrapScene();
void BuildMainMenuScene();
void BuildArenaScene();
/// The first map's backdrops, which are not in the arena's bundles: its load reads them ahead.
std::vector<std::string> ArenaScenePictures();

} // namespace Wexmoral::App
