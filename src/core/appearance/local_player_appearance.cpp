/*
 * Holds the ready room's choices in one state object for the whole process. Colours are kept as
 * palette indexes and turned into colours on reading, while faces start from the saved cosmetic
 * and are then stepped for each player without being saved back. Reset must run before the faces
 * reflect the saved one.
 */
#include "core/appearance/local_player_appearance.h"

#include "core/appearance/player_cosmetic_config.h"

namespace Wexmoral::Core::LocalPlayerAppearance {
namespace {

using GameConfig::MaxLocalPlayers;

constexpr int PaletteSize = Palette.size();

struct State {
    std::array<int, MaxLocalPlayers> colors{0, 1, 2, 3};
    std::array<PlayerFaceStyle, MaxLocalPlayers> faces{};
    bool showJoinRegionHints = false;
};

State state;

int ClampPlayer(int player) {
    return Clamp(player, 0, MaxLocalPlayers - 1);
}
bool CanCycle(int player, int direction) {
    return GameConfig::IsLocalPlayerIndex(player) && direction != 0;
}
// Only the sign of the direction counts, so 5 moves one place just as 1 does.
int Step(int index, int direction, int count) {
    return WrapIndex(index + (direction > 0 ? 1 : -1), count);
}

// Slots beyond the current match's player count are ignored, so their colours are free to take.
bool IsHeldByAnother(int color, int player) {
    for (int other = 0; other < GameConfig::VersusPlayerCount(); ++other) {
        if (other != player && state.colors[other] == color) return true;
    }
    return false;
}

} // namespace

void Reset() {
    state = {};
    state.faces.fill(PlayerCosmeticConfig::SelectedFace());
}

Color ColorFor(int player) {
    return Palette[state.colors[ClampPlayer(player)]];
}

std::array<Color, MaxLocalPlayers> ColorSnapshot() {
    return {ColorFor(0), ColorFor(1), ColorFor(2), ColorFor(3)};
}

void CycleColor(int player, int direction) {
    static_assert(PaletteSize > MaxLocalPlayers, "the search needs a free colour to end on");
    if (!CanCycle(player, direction)) return;
    int& color = state.colors[player];
    // With four players on 0, 1, 2 and 3, player 0 stepping forward passes 1, 2 and 3 and stops on
    // 4.
    do {
        color = Step(color, direction, PaletteSize);
    } while (IsHeldByAnother(color, player));
}

PlayerFaceStyle FaceFor(int player) {
    return PlayerCosmeticConfig::IsFaceUnlocked() ? state.faces[ClampPlayer(player)] : PlayerFaceStyle::None;
}

void CycleFace(int player, int direction) {
    if (!CanCycle(player, direction) || !PlayerCosmeticConfig::IsFaceUnlocked()) return;
    PlayerFaceStyle& face = state.faces[player];
    face = PlayerFaceStyle{Step(static_cast<int>(face), direction, PlayerFaceStyleCount)};
}

bool ShowJoinRegionHints() {
    return state.showJoinRegionHints;
}
void SetShowJoinRegionHints(bool show) {
    state.showJoinRegionHints = show;
}

} // namespace Wexmoral::Core::LocalPlayerAppearance
