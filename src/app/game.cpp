/*
 * Sets the build's switches, registers the menu and arena scenes with their builders, and enters
 * the bootstrap scene between the start-up hooks. The content folder and window size are worked
 * out by separate functions that touch neither the switches nor the world.
 */
#include "app/game.h"

#include <charconv>
#include <filesystem>

#include "app/scenes/scenes.h"
#include "app/startup_hooks.h"
#include "core/startup/scene_names.h"
#include "engine/content/scene_loader.h"
#include "engine/platform/files.h"
#include "engine/platform/system.h"
#include "engine/scene/world.h"
#include "feel/effects/screen/arena_camera.h"

namespace Wexmoral::App {
namespace {

std::optional<int> ParseSide(std::string_view text) {
    constexpr int Shortest = 100, Longest = 8192;
    int side = 0;
    const char* end = text.data() + text.size();
    // The whole text must be digits: "390px" stops at the p. Empty or overflowing text can still
    // end at the end, but it leaves side at 0, which the lower bound refuses, so the error code
    // needs no check.
    if (std::from_chars(text.data(), end, side).ptr != end || side < Shortest || side > Longest) return std::nullopt;
    return side;
}

} // namespace

void InstallGame(const Core::BuildSwitches& switches) {
    // Set first, so that the hooks below already run under the new switches.
    Core::buildSwitches = switches;
    StartupHooks::ResetStatics();
    StartupHooks::BeforeFirstScene();
    SceneLoader::Get().RegisterScene(Core::MainMenuSceneName, BuildMainMenuScene, MainMenuScenePictures,
                                     MainMenuSceneShaders, MainMenuSceneWaysAhead);
    SceneLoader::Get().RegisterScene(Core::ArenaSceneName, BuildArenaScene, ArenaScenePictures, ArenaSceneShaders,
                                     ArenaSceneWaysAhead, TwoD::ArenaCameraTargets);
}

void StartGame(const Core::BuildSwitches& switches) {
    InstallGame(switches);
    World::Get().SwitchScene(Core::BootstrapSceneName, BuildBootstrapScene);
    StartupHooks::AfterFirstScene();
}

std::string ContentFolder() {
    // A build keeps it beside the executable; an install where the install rules put it, relative to the executable.
    const std::string beside = System::ExecutableFolder() + "content";
    // With an error code to fill, a missing folder gives false and does not throw.
    std::error_code absent;
    return std::filesystem::is_directory(ToPath(beside), absent)
               ? beside
               : System::ExecutableFolder() + INSTALLED_CONTENT_FOLDER;
}

std::optional<Resolution> ParseSize(std::string_view text) {
    // Splits at the first cross, so "390x844x2" fails on its second part, "844x2".
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseSide(text.substr(0, cross)), height = ParseSide(text.substr(cross + 1));
    return width && height ? std::optional(Resolution{*width, *height}) : std::nullopt;
}

} // namespace Wexmoral::App
