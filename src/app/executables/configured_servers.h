#pragma once

#include "core/build_switches.h"

namespace Wexmoral::App {

/// The servers and keys chosen when the build was configured (the QUENBRISK_*_HOST, QUENBRISK_TRUSTED_CERTIFICATES
/// and QUENBRISK_UPDATE_PUBLIC_KEY cache variables). Only the executables' own sources see them.
inline Core::BuildSwitches WithConfiguredServers(Core::BuildSwitches switches) {
    switches.diagnosticsHost = QUENBRISK_DIAGNOSTICS_HOST;
    switches.updateHost = QUENBRISK_UPDATE_HOST;
    switches.trustedCertificatesFile = QUENBRISK_TRUSTED_CERTIFICATES;
    switches.updatePublicKey = QUENBRISK_UPDATE_PUBLIC_KEY;
    return switches;
}

} // namespace Wexmoral::App
