#pragma once

#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

/// A set of bits.
enum class GameplayPauseReason2D {
    None = 0,
    StartGate = 1,
    PauseMenu = 2,
    Transition = 4,
    Upgrade = 8,
    Loadout = 16,
    VersusStandings = 32,
};

constexpr GameplayPauseReason2D operator|(GameplayPauseReason2D a, GameplayPauseReason2D b) {
    return static_cast<GameplayPauseReason2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr GameplayPauseReason2D operator&(GameplayPauseReason2D a, GameplayPauseReason2D b) {
    return static_cast<GameplayPauseReason2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr GameplayPauseReason2D operator~(GameplayPauseReason2D a) {
    return static_cast<GameplayPauseReason2D>(~static_cast<int>(a));
}

/// The one owner of pausing. Time stands still while any reason is set.
namespace GameplayTimeController2D {

/// Whatever can be about to attack joins this for its lifetime, and drops that attack if it is active and enabled.
inline Signal<> PendingAttacksCancelled;

bool IsPaused();
GameplayPauseReason2D PauseReasons();
/// The scale that clearing the last reason restores.
float ResumeScale();

/// The first reason also ends the first-kill focus and cancels the pending attacks.
void SetPaused(GameplayPauseReason2D reason, bool paused);
/// Clears every reason and runs at scale 1. Slow motion is not told: see `SlowMotion2D::ResetToNormal`.
void ForceNormal();
void CancelPendingAttacks();

/// Remembers the running scale, for a pause that begins after something else has stopped time.
void ObservePlayableScale();
/// The scale that slow motion wants. During a pause it becomes the resume scale.
void ObserveSlowMotionScale(float playableScale);

/// Captures the running scale, once. The operations above do this by themselves.
void Initialize();
/// Start-up hook. It leaves the time scale alone.
void ResetStaticState();

} // namespace GameplayTimeController2D
} // namespace Wexmoral::TwoD
