#pragma once

#include "engine/ui/label.h"

namespace Wexmoral::UI {

/// Keeps the frame pacing in force as the display and the focus change. In debug builds it also shows the frame rate.
class FrameRateOverlay final : public Component {
public:
    /// Start-up hook.
    static void ResetRuntime();
    /// Makes the one keeper, which outlives scenes, unless it exists.
    static void EnsureInitialized();

private:
    void OnCreate() override;
    void OnUpdate() override;

    void ApplyPacing();
    void BuildLabel();
    void RefreshVisibility();
    void RefreshLayout();
    void ApplyLayoutForViewport(bool mobileBattle);
    void RestartSample();
    void CountFrame();

    Ref<Label> label;
    Ref<UiRect> safeArea;
    double sampleStartedAt = 0;
    int sampleFrames = 0;
    double nextRefreshCheck = 0;
    double refreshRate = 0;
};

} // namespace Wexmoral::UI
