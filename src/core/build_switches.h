#pragma once

namespace Wexmoral::Core {

/// The features that a build can have on. The defaults are those of the shipped game.
struct BuildSwitches {
    /// Debug panels and keys, the update notes and the frame-rate label.
    bool debug = false;
    bool roguelikeEntry = false;
    bool keyRebinding = false;
    // These two change the game itself.
    bool portraitPreview = false;
    bool campaignPickups = false;
};

/// Set by each executable before the game starts.
inline BuildSwitches buildSwitches;

} // namespace Wexmoral::Core
