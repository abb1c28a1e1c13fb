#pragma once

#include "ui/screens/loadout/loadout_buttons.h"
#include "ui/screens/loadout/loadout_workbench.h"

namespace Wexmoral::UI {

/// The loadout screen's objects: builds them hidden, opens and closes them, and keeps them fitted to the screen.
class LoadoutOverlay final : public Referable {
public:
    /// On a phone it lies on a canvas of its own, and not under `host`.
    LoadoutOverlay(SceneObject& host, const GunSprites& sprites, bool onPhone);

    bool Exists() const { return root; }
    bool IsShown() const { return root->Object().ActiveInHierarchy(); }
    bool AcceptsInput() const { return IsShown() && group->interactable; }
    const LoadoutButtons& Buttons() const { return buttons; }
    LoadoutWorkbench& Workbench() { return workbench; }

    void SetMode(LoadoutMode mode);
    void Open(std::optional<Core::CampaignAttachmentSlot> initialSlot);
    void Close(std::function<void()> onComplete);
    void Destroy() { root->Object().Destroy(); }

    /// While another screen is in front it takes no input, and on a phone it is not seen.
    void SetCovered(bool covered);
    void RefreshFace();

    /// Lays it out again if the screen or the safe area has changed.
    void FollowScreen();
    /// It opens with nothing in focus, and a gamepad's first move brings it in: without that a gamepad could
    /// neither use it nor leave it. A finger leaves no focus behind, whose frame would stay lit like a choice.
    void UpdateFocus();
    void ForcePhoneLayout(Vec2 safeSize);

private:
    void ApplyResponsiveLayout();
    void RefreshLocalizedContent();
    void OnBackdropClicked(Vec2 point);

    bool phone;
    LoadoutLayout layout;
    Vec2 laidOutScreenSize;

    Ref<UiRect> root;
    Ref<CanvasGroup> group;
    Ref<UiRect> safeArea;
    LoadoutButtons buttons;
    LoadoutWorkbench workbench;
};

} // namespace Wexmoral::UI
