#pragma once

#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {

/// The card that announces local versus, over a dimmed menu. It is made for one showing.
class MultiplayerUnlockNotice final : public Component {
public:
    static constexpr float MultiplayerUnlockNoticeEnterDuration = 0.25f;
    static constexpr float MultiplayerUnlockNoticeHoldDuration = 1.2f;
    static constexpr float MultiplayerUnlockNoticeExitDuration = 0.2f;

    static MultiplayerUnlockNotice& Create();

    /// Comes in, holds and leaves.
    Tween Play();

private:
    void Build(Canvas& canvas);
    void RefreshMultiplayerUnlockNoticeLabels();
    void FitMultiplayerUnlockNotice();

    Ref<CanvasGroup> group;
    Ref<UiRect> safeArea, card, emblem, badge;
    Ref<Label> badgeText, title, body;
};

} // namespace Wexmoral::UI
