#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "ui/foundation/debug_panel_frame.h"

namespace Wexmoral::TwoD {

class RoundManager2D;

/// Testers' panel for local versus, on F2 or in the phone's debug menu: jumps to a map and mechanic variant,
/// reloads the current one, clears the shots and makes the players invincible. Debug switch only.
class MapMechanicDebugPanel2D final : public Component {
public:
    static constexpr Color ButtonColor = UI::Palette::Control;
    static constexpr Color SelectedColor = UI::Palette::SelectedControl;

    /// Without the debug switch the panel switches itself off and builds nothing.
    void Initialize(RoundManager2D& driver);
    void TogglePanel();
    bool PanelOpen() const { return panel && panel->IsOpen(); }

private:
    struct CandidateEntry {
        Ref<Button> button;
        int mapIndex;
        int variantIndex; ///< -1 for any
    };

    void OnUpdate() override;
    void OnDestroy() override;

    void BuildPanel();
    void AddCandidate(std::string label, int mapIndex, int variantIndex, Vec2 position, float width, bool interactable);
    void RefreshStatus();
    void LoadCandidate(int mapIndex, int variantIndex);

    Ref<RoundManager2D> roundManager;
    std::optional<UI::DebugPanelFrame> panel;
    std::vector<CandidateEntry> candidateEntries;
    Ref<Label> statusText;
    Ref<Button> invincibleButton;
    Ref<Label> invincibleLabel;
    double nextRefreshTime = 0;
};

} // namespace Wexmoral::TwoD
