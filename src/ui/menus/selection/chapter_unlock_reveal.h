#pragma once

#include "engine/tween/tween.h"

namespace Wexmoral {
class Button;
}

namespace Wexmoral::UI {

/// A new chapter's tab, still drawn as locked, shakes, flashes and comes open.
class ChapterUnlockReveal final : public Referable {
public:
    static constexpr float ChapterUnlockSettleDuration = 0.22f;

    /// `onFinished` does not run after a cancel.
    void Play(Button& chapterTab, int chapterNumber, std::function<void()> onFinished);
    /// Puts the tab back as it should be.
    void Cancel();
    /// Finishes a reveal that is overdue, so that a lost tween cannot block the page for good.
    void Update();

    bool IsPlaying() const { return chapter != 0; }
    int Chapter() const { return chapter; }

private:
    void Reveal();
    void Complete();
    void ResetPose();

    Ref<Button> tab;
    int chapter = 0;
    Vec2 origin;
    bool motionWasEnabled = false;
    Tween sequence;
    double fallbackAt = 0;
    std::function<void()> finished;
};

} // namespace Wexmoral::UI
