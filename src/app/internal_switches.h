#pragma once

#include "core/build_switches.h"

namespace Wexmoral::App {

/// Those of quenbrisk-internal: all that is switched off in the shipped game, except what changes the game itself.
inline const Core::BuildSwitches InternalSwitches{
    .debug = true, .roguelikeEntry = true, .keyRebinding = true, .diagnostics = true, .hotUpdate = true};

} // namespace Wexmoral::App
