/*
 * Names the events that a cue can mark, with fixed numbers from 0 to 9.
 */
#pragma once

namespace Wexmoral::TwoD {

enum class BattleFeedbackKind2D {
    ReloadStarted = 0,
    ReloadReady = 1,
    AttachmentAcquired = 2,
    AttachmentLost = 3,
    BodyHit = 4,
    Eliminated = 5,
    Deflected = 6,
    MapTriggered = 7,
    Spawn = 8,
    RoundWin = 9,
};

} // namespace Wexmoral::TwoD
