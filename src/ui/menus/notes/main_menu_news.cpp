// The main menu's share of the update notes: the news button, and the rule of what the notes cover.

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/scopes.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/widgets.h"
#include "ui/menus/home/main_menu.h"
#include "ui/menus/home/portrait_home_layout.h"
#include "ui/menus/language/main_menu_language_selector.h"
#include "ui/menus/notes/main_menu_update_announcement.h"
#include "ui/menus/selection/main_menu_selection_panels.h"

namespace Wexmoral::UI {
namespace {

constexpr Placement NewsButtonPlace{.anchor = Align::TopLeft, .size{200, 64}, .position{28, -28}};
constexpr float NewsFontSize = 28, NewsSmallestFontSize = 18;

} // namespace

// May be called repeatedly: the component is fetched or added, and the button is made once. With
// the policy off neither is made here, and the other methods take a null handle as no notes.
void MainMenu::EnsureUpdateAnnouncement() {
    if (!Core::RuntimeDebugPolicy::Enabled()) return;
    updateAnnouncement = Object().GetOrAdd<MainMenuUpdateAnnouncement>();
    updateAnnouncement->Initialize(languageSelector, [this](bool) { RefreshMenuVisibility(); });
    if (announcementButton) return;

    UiRect& safeArea = Widgets::CreateSafeArea(Object(), "AnnouncementButtonSafeArea");
    announcementButton = Widgets::CreateButton(safeArea, "BtnAnnouncement", GameLocalization::Get("menu.announcement"),
                                               NewsButtonPlace, NewsFontSize);
    Label& label = Widgets::LabelOf(*announcementButton);
    label.style.FitBetween(NewsSmallestFontSize, NewsFontSize);
    label.style.wrap = false;
    label.margin = {12, 0, 12, 0};
    // A menu with a portrait layout hands the button over to it; until then NewsButtonPlace holds.
    if (PortraitHomeLayout* portrait = Object().Get<PortraitHomeLayout>())
        portrait->AdoptAnnouncementButton(*announcementButton);
    // It plays its own sound.
    UiMotion::EnhanceButton(*announcementButton).SetSubmitAudioEnabled(false);
    announcementButton->clicked.Connect(*this, [this] { ShowAnnouncement(); });
    // The text was read once at creation, so a change of language sets it anew. The handler is
    // tied to the button and not to the menu, as it writes to the button's label.
    GameLocalization::LanguageChanged().Connect(*announcementButton, [button = announcementButton] {
        Widgets::LabelOf(*button).text = GameLocalization::Get("menu.announcement");
    });
}

void MainMenu::ShowAnnouncement() {
    if (!Core::RuntimeDebugPolicy::Enabled() || IsMenuInputBlocked() || selectionPanels->IsOpen() ||
        IsSettingsVisible())
        return;
    // Asked for after the checks, so a refused press makes no sound.
    Core::GameplayAudioRequests::RequestUiConfirm();
    if (updateAnnouncement) updateAnnouncement->RequestShow();
}

bool MainMenu::IsUpdateNotesOpen() const {
    return updateAnnouncement && updateAnnouncement->IsOpen();
}

void MainMenu::RefreshNewsButton(bool homeVisible) {
    if (!announcementButton) return;
    // Blocked input leaves the button in sight but dead; settings or an open language picker hide
    // it. As the picker counts as closed once it starts to fade, a refresh during the fade may
    // show the button again.
    announcementButton->interactable = !IsMenuInputBlocked();
    announcementButton->Object().SetActive(homeVisible && !IsSettingsVisible() && !languageSelector->IsSelectionOpen());
}

} // namespace Wexmoral::UI
