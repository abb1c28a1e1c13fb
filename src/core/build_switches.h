#pragma once

#include <string>

namespace Wexmoral::Core {

/// The features that a build can have on. The defaults are those of the shipped game.
struct BuildSwitches {
    /// Debug panels and keys, the update notes, the frame-rate label and the fresh-start reset.
    bool debug = false;
    bool roguelikeEntry = false;
    bool keyRebinding = false;
    // These two change the game itself.
    bool portraitPreview = false;
    bool campaignPickups = false;

    /// The diagnostics recorder and its dialog in the settings.
    bool diagnostics = false;
    /// Starts from the update channel instead of the packaged content, provided that `updateHost` is set.
    bool hotUpdate = false;

    // HTTPS servers, as "host" or "host:port". There is no default: empty means none.
    std::string diagnosticsHost{};
    std::string updateHost{};
    /// A PEM file of the certificates to trust; empty for the system's.
    std::string trustedCertificatesFile{};
    /// The Ed25519 key that releases must be signed under, in hexadecimal.
    std::string updatePublicKey{};
};

/// Set by each executable before the game starts.
inline BuildSwitches buildSwitches;

} // namespace Wexmoral::Core
