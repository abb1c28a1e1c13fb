/*
 * Assembles the loadout screen under one root and passes changes from outside on to the buttons
 * and the workbench. The measures go through the one LoadoutLayout held here:
 * ApplyResponsiveLayout fills it in and the workbench reads it by reference, so it has to be
 * current before either part is arranged. FollowScreen and UpdateFocus compare the present state
 * when called, so they need calling repeatedly while the screen is in use. Language and cosmetic
 * changes arrive as signals instead.
 */
#include "ui/screens/loadout/loadout_overlay.h"

#include "core/appearance/player_cosmetic_config.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/pointer_click_listener.h"
#include "ui/foundation/safe_area_fitter.h"

namespace Wexmoral::UI {
namespace {

constexpr const char* RootName = "CampaignLoadoutOverlay";
constexpr int PhoneSortingOrder = 90;
constexpr CanvasScaler PhoneScaler{.reference{390, 844}, .match = 0};
constexpr float SafeSizeTolerance = 0.5f;

constexpr float OpenDuration = 0.2f, CloseDuration = 0.16f;
constexpr float HiddenScale = 0.985f;

UiRect& CreateRoot(SceneObject& host, bool phone) {
    if (!phone) return Widgets::CreateBackdrop(host, RootName, Palette::Backdrop).Layout();
    Canvas& canvas = Canvas::Create(RootName, PhoneSortingOrder);
    canvas.SetScaler(PhoneScaler);
    return canvas.Layout().Add<Image>(Palette::Backdrop).Layout();
}

bool HasRoom(Vec2 safeSize) {
    return safeSize.x > 1 && safeSize.y > 1;
}

} // namespace

LoadoutOverlay::LoadoutOverlay(SceneObject& host, const GunSprites& sprites, bool onPhone)
    : phone(onPhone),
      root(CreateRoot(host, onPhone)),
      group(root->Add<CanvasGroup>()),
      safeArea(Widgets::CreateSafeArea(*root, "FaceActionSafeArea")),
      buttons(*safeArea),
      workbench(*group, buttons, sprites, layout) {
    root->Add<PointerClickListener>().clicked.Connect(*this, [this](Vec2 point) { OnBackdropClicked(point); });
    GameLocalization::LanguageChanged().Connect(*this, [this] {
        if (Exists()) RefreshLocalizedContent();
    });
    Core::PlayerCosmeticConfig::Changed.Connect(*this, [this] {
        if (Exists()) RefreshFace();
    });
    // The first layout is made while the root is still active; after that it stays hidden until
    // Open.
    ApplyResponsiveLayout();
    root->Object().SetActive(false);
}

void LoadoutOverlay::SetMode(LoadoutMode mode) {
    layout.mode = mode;
    ApplyResponsiveLayout();
}

void LoadoutOverlay::Open(std::optional<Core::CampaignAttachmentSlot> initialSlot) {
    UiMotion::ShowPanel(root->Object(), *group, *root, {}, {}, this, {}, OpenDuration, HiddenScale);
    buttons.PlayIntro();
    workbench.Open(initialSlot);
}

void LoadoutOverlay::Close(std::function<void()> onComplete) {
    const auto finish = [this, onComplete = std::move(onComplete)] {
        // The reset comes before the caller's callback, which therefore finds no slot selected and
        // the panel at rest.
        workbench.ResetClosedState();
        if (onComplete) onComplete();
    };
    UiMotion::HidePanel(root->Object(), *group, *root, {}, {}, this, finish, CloseDuration, HiddenScale);
}

void LoadoutOverlay::SetCovered(bool covered) {
    group->SetInput(!covered);
    if (phone) group->alpha = covered ? 0 : 1;
}

void LoadoutOverlay::RefreshFace() {
    workbench.Preview().RefreshFacePreview();
    buttons.RefreshFaceEntry();
}

void LoadoutOverlay::RefreshLocalizedContent() {
    buttons.Arrange(layout);
    workbench.RefreshSlots();
    workbench.RefreshOptions();
}

void LoadoutOverlay::OnBackdropClicked(Vec2 point) {
    // Clicks on the side panel rise to the backdrop too.
    const std::vector<Graphic*> hits = UiEvents::RaycastAll(point);
    // Only a click whose topmost hit is the root itself ends the selection. With a tile or the
    // panel in front, the first hit is another graphic.
    if (!hits.empty() && &hits.front()->Layout() == root) workbench.CloseSelection();
}

void LoadoutOverlay::FollowScreen() {
    const Vec2 safeSize = safeArea->Size();
    // On a phone the safe area can change while the screen size does not. With the tolerance of
    // 0.5, a width going from 800 to 800.3 is ignored, and one going to 801 lays everything out
    // again.
    const bool safeAreaMoved =
        phone && IsShown() && HasRoom(safeSize) && Distance(safeSize, layout.safeSize) > SafeSizeTolerance;
    if (safeAreaMoved || Screen::Size() != laidOutScreenSize) ApplyResponsiveLayout();
}

void LoadoutOverlay::UpdateFocus() {
    if (!AcceptsInput() || !UiEvents::MovePerformed()) return;
    const SceneObject* selected = UiEvents::Selected();
    if (!selected || !selected->IsUnder(root->Object())) workbench.FocusFirstSlot();
}

void LoadoutOverlay::ForcePhoneLayout(Vec2 safeSize) {
    phone = true;
    // Left enabled, the fitter would be refreshed by ApplyResponsiveLayout and could replace the
    // size placed on the next line.
    safeArea->Object().Get<SafeAreaFitter>()->SetEnabled(false);
    safeArea->Place({}, safeSize);
    ApplyResponsiveLayout();
}

void LoadoutOverlay::ApplyResponsiveLayout() {
    laidOutScreenSize = Screen::Size();
    // Neither follows the screen by itself while the overlay is hidden.
    if (Canvas* canvas = root->Object().Get<Canvas>()) canvas->Fit();
    if (auto& fitter = *safeArea->Object().Get<SafeAreaFitter>(); fitter.Enabled()) fitter.RefreshNow();
    // A safe area without room gives no usable phone measures, so the last layout is kept. The
    // screen size is already stored by now, so the next attempt comes from the safe area test in
    // FollowScreen.
    if (phone && !HasRoom(safeArea->Size())) return;

    using enum LoadoutLayout::Form;
    layout.form = phone ? Phone : Screen::IsPortrait() ? Portrait : Landscape;
    layout.safeSize = safeArea->Size();
    // The form and safe size are set by now, and the calls from here on depend on them.
    if (phone) workbench.MoveInto(safeArea->Object());
    buttons.Arrange(layout);
    workbench.Arrange();
}

} // namespace Wexmoral::UI
