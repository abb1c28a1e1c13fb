#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/build_switches.h"
#include "core/startup/product_identity.h"
#include "engine/platform/screen.h"

namespace Wexmoral::App {

using Core::CompanyName;
using Core::ProductName;
constexpr Resolution DefaultPhoneSize{390, 844};

/// Runs the start-up hooks in the running engine and registers the scenes, without entering any.
void InstallGame(const Core::BuildSwitches& switches = {});
/// Installs the game and enters its first scene.
void StartGame(const Core::BuildSwitches& switches = {});

/// Beside the executable, wherever it was started from.
std::string ContentFolder();
/// From "390x844"; nothing when it is malformed or of no size that can be drawn.
std::optional<Resolution> ParseSize(std::string_view text);

/// Reads the command line and plays in a window. Returns the exit code.
int RunGame(int argc, char** argv, const Core::BuildSwitches& switches);

} // namespace Wexmoral::App
