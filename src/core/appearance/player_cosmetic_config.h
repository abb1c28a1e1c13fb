#pragma once

#include <string_view>

#include "core/appearance/player_face.h"
#include "engine/base/signal.h"

/// The saved face of the player's gun: the reward for finishing the campaign.
namespace Wexmoral::Core::PlayerCosmeticConfig {

constexpr std::string_view FacePrefKey = "Wexmoral.Cosmetics.PlayerFace";
constexpr std::string_view FaceChosenPrefKey = "Wexmoral.Cosmetics.PlayerFaceChosen";

/// Raised after a face is saved.
inline Signal<> Changed;

constexpr bool IsValid(int value) {
    return value >= 0 && value < PlayerFaceStyleCount;
}

bool IsFaceUnlocked();
/// None while faces are locked.
PlayerFaceStyle SelectedFace();
/// Whether the player has confirmed a choice, which may be None.
bool HasChosenFace();
/// Refuses while faces are locked, and an unknown style.
bool SelectFace(PlayerFaceStyle style);

} // namespace Wexmoral::Core::PlayerCosmeticConfig
