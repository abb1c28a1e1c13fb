#pragma once

#include "engine/ui/ui_rect.h"

namespace Wexmoral::UI {

/// Keeps its rect, whose parent fills the screen, on the screen's safe area.
class SafeAreaFitter final : public UiElement {
public:
    /// Otherwise the rect's offsets stay, as insets from the safe area.
    bool clearOffsets = true;

    void RefreshNow();

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { resized.Disconnect(); }

    Connection resized;
    std::optional<Rect> lastSafeArea;
    Vec2 lastScreenSize;
    bool applying = false;
};

} // namespace Wexmoral::UI
