/*
 * Fixes the scene names that start-up, routing and content identification share.
 */
#pragma once

namespace Wexmoral::Core {

constexpr const char* BootstrapSceneName = "Bootstrap";
constexpr const char* MainMenuSceneName = "MainMenu";
constexpr const char* ArenaSceneName = "Arena2D";

} // namespace Wexmoral::Core
