#pragma once

#include <cstdint>

namespace Wexmoral {
struct InputButton;
}

namespace Wexmoral::TwoD {

/// The rules for starting a level: what was held when it appeared does not count, and the tutorial wants a hold.
class CampaignInputGate2D {
public:
    /// Unscaled seconds.
    static constexpr float TutorialHoldDuration = 0.6f;

    bool Waiting() const { return waiting; }
    bool RequiresStart() const { return requiresStart; }
    bool Armed() const { return armed; }
    bool TutorialPending() const { return tutorialEnabled && !tutorialCompleted; }
    bool TutorialActive() const { return waiting && TutorialPending(); }
    const InputButton* HeldControl() const { return hold.control; }
    int HeldTouchId() const { return hold.touchId; }

    /// A completed tutorial stays so until the level changes.
    void PrepareLevel(bool needsStart, bool isTutorial, bool levelChanged);
    void BeginWaiting(std::int64_t firstFrame, bool anyInputHeld);
    bool CanAccept(std::int64_t frame) const { return frame >= acceptFrame; }
    /// To be polled once a frame. True when a press may count: an earlier frame had nothing held.
    bool PollArming(bool anyInputHeld);

    bool BeginTutorialHold(const InputButton& control, int touchId, double realtime);
    /// The held control, once it has been held for long enough with the aim line showing. Letting go disarms.
    const InputButton* TryCompleteTutorialHold(bool held, bool aimLineVisible, double realtime);
    void CancelHeldInput();

    /// The level has started, or has been given up.
    void StopWaiting();

private:
    struct Hold {
        const InputButton* control = nullptr;
        int touchId = 0;
        double startedAt = 0;
    };

    bool waiting = false;
    bool requiresStart = false;
    bool tutorialEnabled = false;
    bool tutorialCompleted = false;
    bool armed = false;
    bool initialInputCheckPending = false;
    std::int64_t acceptFrame = 0;
    Hold hold;
};

} // namespace Wexmoral::TwoD
