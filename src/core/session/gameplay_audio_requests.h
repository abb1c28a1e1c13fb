#pragma once

#include <string_view>

#include "engine/base/signal.h"

/// Lets screens ask for interface sounds and menu music without knowing the audio player, which listens here.
namespace Wexmoral::Core::GameplayAudioRequests {

inline Signal<> MenuMusicRequested;
inline Signal<> UiConfirmRequested;
inline Signal<> UiBackRequested;
inline Signal<> UiLockedRequested;
inline Signal<> LoadoutAttachRequested;
/// Raised when the first owner suppresses the menu music, and when the last one releases it.
inline Signal<bool> LanguageSelectionMusicSuppressionChanged;

inline void RequestMenuMusic() {
    MenuMusicRequested.Emit();
}
inline void RequestUiConfirm() {
    UiConfirmRequested.Emit();
}
inline void RequestUiBack() {
    UiBackRequested.Emit();
}
inline void RequestUiLocked() {
    UiLockedRequested.Emit();
}
inline void RequestLoadoutAttach() {
    LoadoutAttachRequested.Emit();
}

/// Whether any owner, even a destroyed one, has yet to release the menu music.
bool LanguageSelectionMusicSuppressed();
void SetLanguageSelectionMusicSuppressed(const Referable& owner, bool suppressed);
/// Whether the scene of that name is the loaded one and has a living owner. Owners end with their scene.
bool IsLanguageSelectionMusicSuppressedInScene(std::string_view sceneName);

/// Start-up hook. It raises nothing and keeps the handlers.
void ResetLanguageSelectionMusicSuppression();

} // namespace Wexmoral::Core::GameplayAudioRequests
