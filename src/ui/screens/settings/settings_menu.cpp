/*
 * Runs the settings panel through opening, closing and back presses, and leaves the controls to a
 * view chosen once, for phone or desktop. Toggle() flips isOpen and starts the matching animation;
 * the panel object stays active until the closing one ends, so isOpen and IsVisible() can differ
 * in between. Back presses go through TryHandleBack(), which stamps the frame so that one press
 * acts once. Closing, animated or immediate, cancels a wait for a key and saves the volumes.
 */
#include "ui/screens/settings/settings_menu.h"

#include "core/diagnostics/game_diagnostics.h"
#include "core/settings/display_settings.h"
#include "core/settings/scopes.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/frame_rate_overlay.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/post_processed_canvas_utility.h"
#include "ui/screens/settings/desktop_settings_view.h"
#include "ui/screens/settings/diagnostics_dialog.h"
#include "ui/screens/settings/phone_settings_view.h"
#include "ui/screens/settings/settings_bindings.h"

namespace Wexmoral::UI {
namespace {

constexpr int RuntimeSortingOrder = 110;

struct HomeButton {
    const char* objectName;
    const char* key;
};

constexpr HomeButton HomeButtons[] = {
    {"BtnCampaign", "menu.campaign"}, {"BtnVersus", "menu.multiplayer"}, {"BtnVersus2P", "menu.versus2"},
    {"BtnVersus3P", "menu.versus3"},  {"BtnVersus4P", "menu.versus4"},   {"BtnSettings", "menu.settings"},
};

// Shared by all panels of the process, so that creating another one doesn't apply the stored
// display mode again.
bool displayRestored = false;

// Looks the buttons up by name on each call and skips those it doesn't find, so it can also run
// where there is no main menu.
void RefreshKnownMainMenuText() {
    for (const auto& [objectName, key] : HomeButtons) {
        const SceneObject* button = World::Find(objectName);
        Label* label = button ? button->GetInChildren<Label>(Search::IncludeInactive) : nullptr;
        if (label) label->text = GameLocalization::Get(key);
    }
}

// The component goes on the holder, not on the panel: hiding the panel must not stop OnUpdate,
// which still has to look for Escape while the panel closes.
SettingsMenu& AddMenu(SceneObject& holder, SceneObject* backdrop) {
    UiRect& frame = Widgets::CreateStretched(holder, "SettingsFrame");
    return holder.Add<SettingsMenu>(Widgets::CreateRect(frame, "SettingsPanel", {}), backdrop);
}

} // namespace

SettingsMenu& SettingsMenu::CreateForMainMenu(SceneObject& parent) {
    return AddMenu(Widgets::CreateStretched(parent, "SettingsMenu").Object(), nullptr);
}

SettingsMenu& SettingsMenu::CreateRuntime(SceneObject& owner) {
    Canvas& canvas = Widgets::CreateScreenCanvas("RuntimeSettingsCanvas", RuntimeSortingOrder, &owner);
    PostProcessedCanvasUtility::Configure(canvas);
    return AddMenu(canvas.Object(), &Widgets::CreateBackdrop(canvas, "SettingsBackdrop", Palette::Overlay).Object());
}

void SettingsMenu::ResetDisplayRestore() {
    displayRestored = false;
}

SettingsMenu::SettingsMenu(UiRect& emptyPanel, SceneObject* backdrop) : panel(emptyPanel), runtimeBackdrop(backdrop) {
    // Switched off before the view fills it, so the controls are created under an inactive object.
    panel->Object().SetActive(false);
    SetRuntimeBackdropVisible(false);
    if (Core::MobilePresentationScope::Active()) {
        view = std::make_unique<PhoneSettingsView>(emptyPanel);
    } else {
        view = std::make_unique<DesktopSettingsView>(emptyPanel);
    }
    view->closeClicked.Connect(*this, [this] { Toggle(); });
    // Built after the view, which it takes by reference.
    diagnostics = std::make_unique<DiagnosticsDialog>(emptyPanel, *view, Core::MobilePresentationScope::Active());
    view->diagnosticsButton->clicked.Connect(*this, [this] {
        if (diagnostics->IsVisible()) backHandledFrame = Time::Frame(); // the press that opened it closes nothing
    });
    // The Escape press that ends a wait for a key leaves the panel open.
    view->rebindCancelled.Connect(*this, [this] { backHandledFrame = Time::Frame(); });
}

SettingsMenu::~SettingsMenu() {
    // The members are destroyed only after this body, so the view still exists while the wait is
    // cancelled.
    SettingsBindings::CancelActiveRebind();
}

void SettingsMenu::OnCreate() {
    FrameRateOverlay::EnsureInitialized();
    Core::GameDiagnostics::EnsureStarted();
    // exchange() sets the flag and returns its former value, so only the first panel after a reset
    // gets past the test.
    if (!std::exchange(displayRestored, true)) Core::DisplaySettings::Restore();

    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshLocalizedText(); });
    // A phone may end the game in the background without another word.
    Application::Get().pauseChanged.Connect(*this, [](bool paused) {
        if (paused) Core::AudioVolumeSettings::Save();
    });
    RefreshLocalizedText();
}

void SettingsMenu::OnStart() {
    StartRoutine(RelabelMainMenuNextFrame());
}

Routine SettingsMenu::RelabelMainMenuNextFrame() {
    // Labels that other objects set during the first frame are overwritten a frame later with the
    // current language.
    co_await NextFrame();
    RefreshKnownMainMenuText();
}

void SettingsMenu::OnUpdate() {
    if (isOpen) {
        view->Update();
        diagnostics->Update();
    }
    // Comes after view->Update(): if a wait for a key is cancelled there, the frame is already
    // stamped and the same Escape doesn't close the panel.
    if (Input::Pressed(Key::Escape)) TryHandleBack();
}

bool SettingsMenu::IsVisible() const {
    return panel && panel->Object().ActiveSelf();
}

void SettingsMenu::Toggle() {
    // Opening is stamped too. If a host opens the panel on Escape in frame 500, the panel's own
    // check in frame 500 returns at once instead of closing it again.
    backHandledFrame = Time::Frame();
    isOpen = !isOpen;
    if (!isOpen) diagnostics->Close(false);
    isOpen ? Open() : Close();
}

void SettingsMenu::Open() {
    RefreshLocalizedText();
    SetRuntimeBackdropVisible(true);
    UiEvents::Select(nullptr);
    view->AnimateOpen();
}

void SettingsMenu::Close() {
    SettingsBindings::CancelActiveRebind();
    Core::AudioVolumeSettings::Save();
    UiEvents::DeselectUnder(panel->Object());
    ResetContentMotion();
    // The backdrop goes only when the animation has ended, so it covers what lies behind for as
    // long as the panel is still seen.
    view->AnimateClose([this] { SetRuntimeBackdropVisible(false); });
}

// True means that the press is taken, even if nothing closes: while the panel animates shut, or
// while a slot waits for a key. A hidden panel returns false and leaves the frame unstamped, so
// the host can act on the press. The diagnostics dialog closes first, and the panel needs a second
// press.
bool SettingsMenu::TryHandleBack() {
    if (backHandledFrame == Time::Frame()) return true;
    if (!IsVisible()) return false;
    backHandledFrame = Time::Frame();
    if (diagnostics->IsVisible()) {
        diagnostics->Close(isOpen);
    } else if (isOpen && !IsRebinding()) {
        Toggle();
    }
    return true;
}

// OnDisable calls this too, perhaps on a panel that was never opened, so each step must also work
// on a closed one. The frame is stamped only if there was something to close; otherwise a host's
// back press in the same frame would be swallowed.
void SettingsMenu::HideImmediate() {
    if (IsVisible() || IsRebinding()) backHandledFrame = Time::Frame();
    if (KeyRebindSection* rebinding = view->Rebinding()) rebinding->CancelRebind();
    isOpen = false;
    diagnostics->Close(false);
    Core::AudioVolumeSettings::Save();
    // Ends the view's opening or closing tween before the panel is switched off below; the
    // backdrop is hidden here directly rather than by the closing callback.
    UiMotion::Kill(view.get());
    ResetContentMotion();
    UiEvents::DeselectUnder(panel->Object());
    SetRuntimeBackdropVisible(false);
    panel->Object().SetActive(false);
}

bool SettingsMenu::IsRebinding() const {
    return view->Rebinding() && view->Rebinding()->IsRebinding();
}

void SettingsMenu::RefreshLocalizedText() {
    view->Refresh();
    diagnostics->Refresh();
    RefreshKnownMainMenuText();
}

void SettingsMenu::ResetContentMotion() {
    for (UiRect* rect : panel->Object().GetAllInChildren<UiRect>(Search::IncludeInactive)) {
        UiMotion::CancelContentMotion(*rect);
        // Tweens are registered by target, so those on a rect and those on its image have to be
        // ended separately.
        UiMotion::Kill(rect, true);
        if (const Image* image = rect->Object().Get<Image>()) UiMotion::Kill(image, true);
    }
}

void SettingsMenu::SetRuntimeBackdropVisible(bool visible) {
    if (runtimeBackdrop) runtimeBackdrop->SetActive(visible);
}

} // namespace Wexmoral::UI
