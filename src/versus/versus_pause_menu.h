#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Wexmoral {
class Button;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class PauseCard;

/// The pause button of a versus match, and the panel that it or Escape opens.
class VersusPauseMenu2D final : public Component {
public:
    /// `pauseStateCallback` hears true when the menu opens and false when it closes.
    VersusPauseMenu2D(std::function<bool()> canPauseCallback, std::function<void(bool)> pauseStateCallback)
        : canPause(std::move(canPauseCallback)), pauseChanged(std::move(pauseStateCallback)) {}

    bool IsOpen() const { return open; }
    void Open();
    // These do nothing unless the menu is open and the settings are not over it.
    void Close();
    /// The same players again, from no wins.
    void RestartMatch();
    void ReturnToMainMenu();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void RefreshLanguage();
    void RefreshLayout();

    bool AcceptsChoice() const;
    void HandleEscape();
    void SetOpen(bool value);
    void LeaveFor(const char* sceneName);

    std::function<bool()> canPause;
    std::function<void(bool)> pauseChanged;

    Ref<UiRect> safeArea;
    Ref<Button> pauseButton;
    Ref<PauseCard> card;

    bool open = false;
};

} // namespace Wexmoral::TwoD
