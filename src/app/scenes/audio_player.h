#pragma once

namespace Wexmoral::App {

/// Adds the audio player, with the game's sounds and music and the peak guard, to the scene that is being built.
/// Throws ContentError.
void CreateAudioPlayer();

} // namespace Wexmoral::App
