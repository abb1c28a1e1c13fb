#pragma once

namespace Wexmoral::App {

// Each fills the current, empty scene. Nothing that they create wakes before they return.
void BuildBootstrapScene();
void BuildMainMenuScene();
void BuildArenaScene();

} // namespace Wexmoral::App
