#pragma once

#include <optional>

#include "ui/menus/home/home_page.h"

namespace Wexmoral::UI {

class MultiplayerUnlockNotice;

/// Celebrates local versus: the notice, then the home page's button shaking itself free.
class MultiplayerUnlockPresentation final : public Component {
public:
    explicit MultiplayerUnlockPresentation(HomePage& home) : page(home) {}

    /// Starts over if it is playing.
    void BeginMultiplayerUnlockPreview(bool waitForMenuEntry);
    bool IsPlaying() const { return sequence.IsRunning(); }

private:
    void OnDisable() override { CancelMultiplayerUnlockPreview(); }

    Routine Play(bool waitForMenuEntry);
    Tween PlayMultiplayerUnlockButtonPreview();
    void CancelMultiplayerUnlockPreview();

    Ref<HomePage> page;
    Ref<MultiplayerUnlockNotice> notice;
    RoutineHandle sequence;
    std::optional<Vec2> multiplayerUnlockButtonOrigin;
};

} // namespace Wexmoral::UI
