#pragma once

#include <functional>
#include <memory>

#include "core/appearance/player_face.h"
#include "engine/base/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/menus/faces/opening_input_gate.h"

namespace Wexmoral::UI {

class FaceMenuView;

/// The modal chooser of the face on the player's gun. Add it to an object inside a canvas: its overlay fills that
/// object. A pick is stored at once, and there is no cancel.
class PlayerFaceMenu final : public Component {
public:
    PlayerFaceMenu();
    ~PlayerFaceMenu() override;

    /// `onClosed` runs once, after a confirmed close. While faces are locked nothing shows and it never runs.
    /// As the campaign's `completionReward` it has other texts, and no key closes it.
    void Show(std::function<void()> onClosed, SpritePtr bodySprite, SpritePtr gripSprite,
              bool completionReward = false);
    /// Does not call `onClosed`.
    void HideImmediate();
    /// Still true while it closes, and false by the time `onClosed` runs.
    bool IsVisible() const;

private:
    enum class State { Hidden, Entering, Shown, Closing };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { HideImmediate(); }
    void OnDestroy() override;

    void EnsureBuilt();
    bool CanInteract() const;
    void FinishIntro();
    void RefreshInputGate();
    void Select(Core::PlayerFaceStyle style);
    void OnCosmeticChanged();
    void ConfirmAndClose();
    void FinishClose();
    void RestorePreviousSelection();

    std::unique_ptr<FaceMenuView> view;
    OpeningInputGate inputGate;
    std::function<void()> closed;
    Ref<SceneObject> previousSelection;
    State state = State::Hidden;
    bool isReward = false;
};

} // namespace Wexmoral::UI
