/*
 * Keeps the one fire model that the guns share and signals its changes.
 */
#include "combat/fighter/game_feel.h"

#include "core/settings/scopes.h"

namespace Wexmoral::TwoD::GameFeel2D {
namespace {

constexpr int ModeCount = 3;
constexpr GameFeelMode2D ShippedMode = GameFeelMode2D::PureRecoilCharge;

GameFeelMode2D current = ShippedMode;

} // namespace

void ResetStatics() {
    current = ShippedMode;
    // Drops the listeners as well, so this must run before a FireControl connects.
    ModeChanged.Clear();
}

GameFeelMode2D Mode() {
    return current;
}

void SetMode(GameFeelMode2D mode) {
    if (mode == current || (mode != ShippedMode && !Core::RuntimeDebugPolicy::Enabled())) return;
    current = mode;
    ModeChanged.Emit(mode);
}

void CycleMode() {
    // Wraps round by number: 1, 2, then (2 + 1) % 3 = 0.
    SetMode(static_cast<GameFeelMode2D>((static_cast<int>(current) + 1) % ModeCount));
}

} // namespace Wexmoral::TwoD::GameFeel2D
