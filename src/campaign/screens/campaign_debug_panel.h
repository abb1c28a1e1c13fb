#pragma once

#include <array>

#include "engine/math/vec2.h"
#include "engine/scene/component.h"

namespace Wexmoral {
class Button;
class CanvasGroup;
class Label;
class NumberField;
class UiRect;
} // namespace Wexmoral

namespace Wexmoral::TwoD {

class CampaignManager2D;

/// A developer's panel over a campaign level: jump, restart or skip levels, unlock or reset progress, fit any
/// attachment, hurt the player, and three tuning aids. F1 or the phone's debug menu toggles it. Its labels are the
/// team's own Chinese, never translated.
class CampaignDebugPanel2D final : public Component {
public:
    static constexpr float RefreshInterval = 0.2f; ///< unscaled seconds between status refreshes

    /// Without the debug switch the panel switches itself off for good.
    void Initialize(CampaignManager2D& manager);
    void TogglePanel();
    void HidePanel();
    bool IsOpen() const { return panelOpen; }
    /// The lines of the status box.
    void RefreshStatus();

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void EnsureBuilt();
    void BuildProgressRows(UiRect& root);
    void BuildAttachmentGrid(UiRect& root);
    void BuildTuningRows(UiRect& root);
    Button& AddButton(UiRect& root, std::string name, std::string label, Vec2 size, Vec2 position, float fontSize);
    void JumpToTypedLevel();
    void SetGunFeel(int index);
    void RefreshToggleLooks();
    /// After every action.
    template <class Action>
    void Act(Action action);

    Ref<CampaignManager2D> campaign;
    Ref<SceneObject> panel;
    Ref<CanvasGroup> panelCanvasGroup;
    Vec2 panelShownPosition;
    Ref<Label> statusText;
    Ref<NumberField> levelInput;
    Ref<Button> everyShotSlowMotionButton;
    Ref<Label> everyShotSlowMotionLabel;
    Ref<Button> repulsorRangeButton;
    Ref<Label> repulsorRangeLabel;
    std::array<Ref<Button>, 5> gunFeelButtons;
    double nextRefreshTime = 0;
    bool panelOpen = false;
};

} // namespace Wexmoral::TwoD
