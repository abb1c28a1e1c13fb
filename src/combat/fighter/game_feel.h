#pragma once

#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

enum class GameFeelMode2D {
    AssistedRelease = 0,   ///< a shot also steers the gun onto its recoil
    PureRecoilCharge = 1,  ///< hold to charge, release to fire
    PureRecoilInstant = 2, ///< a light shot at the press
};

/// The fire model of all guns.
namespace GameFeel2D {

inline Signal<GameFeelMode2D> ModeChanged;

/// Start-up hook.
void ResetStatics();

GameFeelMode2D Mode();
/// Without the debug switch only PureRecoilCharge is accepted.
void SetMode(GameFeelMode2D mode);
void CycleMode();

inline bool UsePureRecoil() {
    return Mode() != GameFeelMode2D::AssistedRelease;
}
inline bool FireLightShotOnPress() {
    return Mode() == GameFeelMode2D::PureRecoilInstant;
}

} // namespace GameFeel2D
} // namespace Wexmoral::TwoD
