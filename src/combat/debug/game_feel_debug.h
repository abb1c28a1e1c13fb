#pragma once

#include "combat/fighter/game_feel.h"
#include "engine/base/signal.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace Wexmoral::TwoD {

/// The button that names the guns' fire model and cycles it, as F8 does. Debug switch only.
class GameFeelDebug2D final : public Component {
public:
    static constexpr Vec2 ButtonSize{286, 42};
    static constexpr Vec2 ButtonPosition{18, 18};
    static constexpr int CanvasSortingOrder = 90;

    /// Start-up hook.
    static void ResetPresentationState();
    /// Adopts the button in the scene, or builds one. Called when a fighter is created.
    static void EnsureInstance();
    /// The campaign hides it while a level introduces itself.
    static void SetPresentationVisible(bool visible, bool animate);

    /// Its text for a fire model.
    static const char* LabelFor(GameFeelMode2D mode);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { modeChanged.Disconnect(); }
    void OnDestroy() override;

    void RefreshLabel();

    Ref<Label> label;
    Ref<Button> button;
    Connection modeChanged;
};

} // namespace Wexmoral::TwoD
