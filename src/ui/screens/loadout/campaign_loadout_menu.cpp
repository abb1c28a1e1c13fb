/*
 * Runs the loadout screen: it builds an overlay on demand, connects its buttons and decides from
 * the mode which ways out work. Show takes a snapshot of the three equipped slots, and
 * CloseAndNotify compares it with the loadout to report a change. The face chooser lies over the
 * overlay, and opening, returning and cancelling all go through faceMenuOpen. Show can build the
 * overlay by itself, but the start and close actions come from Initialize alone.
 */
#include "ui/screens/loadout/campaign_loadout_menu.h"

#include "core/appearance/player_cosmetic_config.h"
#include "core/progress/campaign_loadout_config.h"
#include "core/settings/scopes.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/runtime_ui_platform.h"
#include "ui/menus/faces/player_face_menu.h"
#include "ui/screens/loadout/loadout_overlay.h"

namespace Wexmoral::UI {

CampaignLoadoutMenu::CampaignLoadoutMenu() = default;
CampaignLoadoutMenu::~CampaignLoadoutMenu() = default;

void CampaignLoadoutMenu::Initialize(std::function<void()> onStart, std::function<void(bool)> onClose, bool showStart) {
    startAction = std::move(onStart);
    closeAction = std::move(onClose);
    showStartButton = showStart;
    EnsureBuilt();
    ConfigureMode();
    overlay->Workbench().RefreshSlots();
}

void CampaignLoadoutMenu::EnsureBuilt(bool forcePhone) {
    // After the scene has taken the old overlay away, this goes on to build a new one, whose
    // buttons need their listeners again. forcePhone counts only at that moment and doesn't change
    // an overlay that still exists.
    if (IsBuilt()) return;
    overlay =
        std::make_unique<LoadoutOverlay>(Object(), sprites, forcePhone || Core::MobilePresentationScope::Active());
    const LoadoutButtons& buttons = overlay->Buttons();
    buttons.Back().clicked.Connect(*this, [this] { CloseByBackButton(); });
    buttons.Primary().clicked.Connect(*this, [this] { HandlePrimaryButton(); });
    buttons.Face().clicked.Connect(*this, [this] { OpenFaceMenu(); });
}

bool CampaignLoadoutMenu::IsBuilt() const {
    return overlay && overlay->Exists();
}

void CampaignLoadoutMenu::ConfigureMode() {
    // Continue outranks Start, so showStartButton has no effect while the screen waits for
    // Continue.
    overlay->SetMode(showCompletionContinue ? LoadoutMode::Continue
                     : showStartButton      ? LoadoutMode::Start
                                            : LoadoutMode::Browse);
}

void CampaignLoadoutMenu::Show(bool completionContinue, Core::CampaignAttachmentSlot initialSlot) {
    CancelFaceMenu();
    showCompletionContinue = completionContinue;
    EnsureBuilt();
    ConfigureMode();
    // The baseline for the change report. It is taken before the overlay opens, so that the
    // player's first change already counts.
    openSnapshot = CaptureLoadoutSignature();
    overlay->Open(completionContinue ? std::optional(initialSlot) : std::nullopt);
}

CampaignLoadoutMenu::Signature CampaignLoadoutMenu::CaptureLoadoutSignature() {
    using enum Core::CampaignAttachmentSlot;
    using Core::CampaignLoadoutConfig::GetEquipped;
    return {GetEquipped(Underbarrel), GetEquipped(Module), GetEquipped(Magazine)};
}

void CampaignLoadoutMenu::Close(std::function<void()> onComplete) {
    CancelFaceMenu();
    if (IsBuilt()) return overlay->Close(std::move(onComplete));
    // With no overlay there is no closing to wait for, so the completion runs at once.
    if (onComplete) onComplete();
}

void CampaignLoadoutMenu::CloseAndNotify() {
    // The comparison is made here, before the overlay begins to close, and not when the report
    // goes out. Fitting a part and then putting the old one back gives equal arrays, so it reports
    // false.
    Close([this, changed = openSnapshot != CaptureLoadoutSignature()] {
        // A copy, since the host may call Initialize from it.
        if (const auto report = closeAction) report(changed);
    });
}

void CampaignLoadoutMenu::CloseByBackButton() {
    if (!IsFaceMenuInFront() && !showCompletionContinue) CloseAndNotify();
}

void CampaignLoadoutMenu::HandlePrimaryButton() {
    if (IsFaceMenuInFront()) return;
    if (showCompletionContinue) return CloseAndNotify();
    // The copy keeps the function alive while it runs, even if it calls Initialize and so replaces
    // startAction.
    if (const auto start = startAction) start();
}

void CampaignLoadoutMenu::SetWeaponPreview(SpritePtr bodySprite, SpritePtr gripSprite) {
    sprites.body = std::move(bodySprite);
    sprites.baseGrip = std::move(gripSprite);
    if (IsBuilt()) overlay->Workbench().Preview().ApplyWeaponPreview();
}

void CampaignLoadoutMenu::SetAttachmentPreviewSprite(Core::CampaignAttachmentType type, SpritePtr sprite) {
    if (type == Core::CampaignAttachmentType::None) return;
    if (sprite) {
        sprites.attachments[type] = std::move(sprite);
    } else {
        // With the entry gone, lookups return null and fall back, for a fitted magazine to the
        // bare grip.
        sprites.attachments.erase(type);
    }
    if (IsBuilt()) overlay->Workbench().Preview().ApplyWeaponPreview();
}

void CampaignLoadoutMenu::ClearListeners() {
    if (!IsBuilt()) return;
    overlay->Buttons().ClearListeners();
    overlay->Workbench().ClearSlotListeners();
}

void CampaignLoadoutMenu::ApplyMobileLayoutForValidation(Vec2 safeSize) {
    EnsureBuilt(true);
    ConfigureMode();
    overlay->ForcePhoneLayout(safeSize);
}

bool CampaignLoadoutMenu::IsFaceMenuInFront() const {
    return faceMenuOpen || (faceMenu && faceMenu->IsVisible());
}

void CampaignLoadoutMenu::OpenFaceMenu() {
    if (!Core::PlayerCosmeticConfig::IsFaceUnlocked() || faceMenuOpen || !overlay->AcceptsInput()) return;
    faceMenu = Object().GetOrAdd<PlayerFaceMenu>();
    // Set before the chooser is shown, so that the back and primary buttons are already blocked
    // and an early callback would find the flag up.
    faceMenuOpen = true;
    overlay->SetCovered(true);
    const auto onClosed = [self = Ref(this)] {
        if (self) self->ReturnFromFaceMenu();
    };
    // The chooser gives back the focus it found, and a finger leaves none to give: the return sets it.
    UiEvents::Select(nullptr);
    faceMenu->Show(onClosed, sprites.body, sprites.GripPreviewSpriteForLoadout());
}

void CampaignLoadoutMenu::ReturnFromFaceMenu() {
    // The chooser's callback and OnUpdate can both end up here. The exchange lets the first
    // through and turns the second away, and it stands first so that the flag falls even when the
    // screen is no longer shown.
    if (!std::exchange(faceMenuOpen, false) || !IsBuilt() || !overlay->IsShown() || !IsActiveAndEnabled()) return;
    overlay->SetCovered(false);
    overlay->RefreshFace();
    if (RuntimeUiPlatform::UsesTouchUi()) return; // fingers have no focus
    if (const Button& face = overlay->Buttons().Face(); face.Object().ActiveInHierarchy()) face.Select();
}

void CampaignLoadoutMenu::CancelFaceMenu() {
    // The flag falls before the chooser is hidden, so a callback out of HideImmediate returns
    // early and leaves the focus alone.
    if (!std::exchange(faceMenuOpen, false)) return;
    if (faceMenu) faceMenu->HideImmediate();
    if (IsBuilt()) overlay->SetCovered(false);
}

void CampaignLoadoutMenu::OnUpdate() {
    if (!IsBuilt()) return;
    overlay->FollowScreen();
    overlay->UpdateFocus();
    // Catches a chooser that went away without calling back, for instance because it was
    // destroyed.
    if (faceMenuOpen && !(faceMenu && faceMenu->IsVisible())) ReturnFromFaceMenu();
}

void CampaignLoadoutMenu::OnDisable() {
    CancelFaceMenu();
    if (IsBuilt()) overlay->Workbench().ResetFeedback();
}

void CampaignLoadoutMenu::OnDestroy() {
    CancelFaceMenu();
    if (IsBuilt()) overlay->Destroy();
}

} // namespace Wexmoral::UI
