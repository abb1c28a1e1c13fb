/*
 * Lays the loadout screen or the face chooser over the level page and tells that page when either
 * closes. Opening records what is shown and cuts the page's input; a screen that closes itself
 * goes through Return, which undoes both and raises the matching signal.
 */
#include "ui/menus/selection/campaign_customization.h"

#include "engine/ui/ui_events.h"
#include "ui/menus/faces/player_face_menu.h"
#include "ui/screens/campaign_selection_catalog.h"
#include "ui/screens/loadout/campaign_loadout_menu.h"

namespace Wexmoral::UI {

void CampaignCustomization::OpenLoadout() {
    if (!loadoutMenu) {
        loadoutMenu = frame->safeArea->Add<CampaignLoadoutMenu>();
        loadoutMenu->Initialize(
            {}, [this](bool) { Return(loadoutClosed); }, false);
        catalog.ConfigureLoadoutPreview(*loadoutMenu);
    }
    SetShown(Shown::Loadout);
    UiEvents::Select(nullptr);
    loadoutMenu->Show();
}

void CampaignCustomization::OpenFaces() {
    faceMenu = frame->safeArea->Object().GetOrAdd<PlayerFaceMenu>();
    SetShown(Shown::Faces);
    UiEvents::Select(nullptr);
    faceMenu->Show([this] { Return(facesClosed); }, catalog.loadoutBody, catalog.loadoutGrip);
}

void CampaignCustomization::HandleBack() {
    if (shown == Shown::Loadout) loadoutMenu->CloseByBackButton();
}

void CampaignCustomization::Dismiss() {
    if (shown == Shown::Loadout) loadoutMenu->Hide();
    if (shown == Shown::Faces) faceMenu->HideImmediate();
    SetShown(Shown::Nothing);
}

void CampaignCustomization::Update() {
    // Return resets `shown`, so a chooser whose own callback has already run is not reported
    // twice.
    if (shown == Shown::Faces && !faceMenu->IsVisible()) Return(facesClosed);
}

void CampaignCustomization::SetShown(Shown value) {
    shown = value;
    UiMotion::EnsureCanvasGroup(frame->surface->Object()).SetInput(!IsOpen());
}

void CampaignCustomization::Return(const Signal<>& closed) {
    // Input comes back before the signal, because the listeners may want to move the focus onto
    // the page.
    SetShown(Shown::Nothing);
    closed.Emit();
}

} // namespace Wexmoral::UI
