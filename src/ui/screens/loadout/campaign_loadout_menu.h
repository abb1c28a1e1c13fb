#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "ui/screens/loadout/gun_sprites.h"

namespace Wexmoral::UI {

class LoadoutOverlay;
class PlayerFaceMenu;

/// The screen on which attachments are fitted to the campaign gun. Add it to an object inside a canvas, and keep it.
/// Every change is stored at once; closing only reports whether there was one.
class CampaignLoadoutMenu final : public Component {
public:
    CampaignLoadoutMenu();
    ~CampaignLoadoutMenu() override;

    /// `onStart` belongs to the primary button, which `showStart` shows. May be called again.
    void Initialize(std::function<void()> onStart, std::function<void(bool changed)> onClose = {},
                    bool showStart = true);

    /// With `completionContinue` it opens on `initialSlot`, and the only way out is the Continue button.
    void Show(bool completionContinue = false,
              Core::CampaignAttachmentSlot initialSlot = Core::CampaignAttachmentSlot::Underbarrel);
    /// Closes without a report.
    void Hide() { Close({}); }
    /// Closes and reports, unless the face chooser is open or the screen waits for Continue.
    void CloseByBackButton();

    /// The sprites are at the fighter's own scale.
    void SetWeaponPreview(SpritePtr bodySprite, SpritePtr gripSprite = {});
    /// How that attachment looks on the gun. Without a sprite it is not drawn there.
    void SetAttachmentPreviewSprite(Core::CampaignAttachmentType type, SpritePtr sprite);

    /// Leaves the back, primary, action, face and slot buttons without effect.
    void ClearListeners();
    /// The phone layout for a safe area of that size, on any platform.
    void ApplyMobileLayoutForValidation(Vec2 safeSize);

private:
    using Signature = std::array<Core::CampaignAttachmentType, 3>;
    static Signature CaptureLoadoutSignature();

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void EnsureBuilt(bool forcePhone = false);
    /// False again once the scene has taken the overlay away.
    bool IsBuilt() const;
    void ConfigureMode();
    void Close(std::function<void()> onComplete);
    void CloseAndNotify();
    void HandlePrimaryButton();

    bool IsFaceMenuInFront() const;
    void OpenFaceMenu();
    void ReturnFromFaceMenu();
    void CancelFaceMenu();

    GunSprites sprites;
    std::unique_ptr<LoadoutOverlay> overlay;
    Ref<PlayerFaceMenu> faceMenu;

    std::function<void()> startAction;
    std::function<void(bool)> closeAction;
    Signature openSnapshot{};
    bool showStartButton = true;
    bool showCompletionContinue = false;
    bool faceMenuOpen = false;
};

} // namespace Wexmoral::UI
