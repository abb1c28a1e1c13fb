#pragma once

#include "core/build_switches.h"

namespace Wexmoral::App {

/// Those of quenbrisk-internal: all that is switched off in the shipped game, except what changes the game itself.
constexpr Core::BuildSwitches InternalSwitches{.debug = true, .roguelikeEntry = true, .keyRebinding = true};

} // namespace Wexmoral::App
