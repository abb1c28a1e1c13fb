#pragma once

#include <array>

#include "core/appearance/player_face.h"
#include "core/session/game_config.h"
#include "engine/math/color.h"

/// The colours and faces that the versus players picked in the ready room. Reads clamp the player; changes ignore one
/// that is out of range.
namespace Wexmoral::Core::LocalPlayerAppearance {

inline constexpr std::array<Color, 8> Palette{{
    {0.2f, 0.78f, 1},  // sky blue
    {1, 0.32f, 0.24f}, // red
    {1, 0.78f, 0.16f}, // yellow
    {0.56f, 1, 0.4f},  // green
    {0.76f, 0.52f, 1}, // violet
    {1, 0.56f, 0.18f}, // orange
    {1, 0.55f, 0.8f},  // pink
    {0.88f, 0.94f, 1}, // pale blue
}};

/// The first four colours, and the saved face for everyone. Also a start-up hook.
void Reset();

Color ColorFor(int player);
std::array<Color, GameConfig::MaxLocalPlayers> ColorSnapshot();
/// Steps to the next or previous colour that no other player of the match holds.
void CycleColor(int player, int direction);

/// None while faces are locked.
PlayerFaceStyle FaceFor(int player);
void CycleFace(int player, int direction);

/// Set by the phone's ready room, so that the arena shows each player's touch region once.
bool ShowJoinRegionHints();
void SetShowJoinRegionHints(bool show);

} // namespace Wexmoral::Core::LocalPlayerAppearance
