/*
 * Runs the pause card: a title, a column of buttons and a settings menu opened over it. The flag
 * `open` records that the card is meant to be up, and settingsWereVisible remembers the last
 * settings state so that TrackSettings can notice when the menu closes. OnUpdate polls both the
 * menu and the player's navigation input. Build must come first, since the other methods use the
 * title and buttons it creates.
 */
#include "ui/screens/pause/pause_card.h"

#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/battle_hud_layout.h"
#include "ui/foundation/game_localization.h"
#include "ui/screens/settings/settings_menu.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr float TitleFontSize = 34;

struct Intro {
    float delay;
    float duration;
};
// One entry for each button row, in the order in which Build creates them.
constexpr Intro ButtonIntros[PauseCard::RowCount] = {
    {0.025f, 0.15f}, {0.045f, 0.14f}, {0.065f, 0.14f}, {0.085f, 0.13f}};

} // namespace

void PauseCard::Build(std::string panelName, Actions actions, SceneObject& settingsParent) {
    settingsOwner = settingsParent;
    BuildCard(std::move(panelName));
    title = Widgets::CreateText(*panel, "Title", "", {}, TitleFontSize, {.bold = true});
    // This order is shared with the text keys, the landscape rows and the intros, so a new or
    // moved button must be changed in all of them.
    buttons = {AddButton("Continue", std::move(actions.resume), ButtonTheme::Primary),
               AddButton("Settings", [this] { OpenSettings(); }), AddButton("Restart", std::move(actions.restart)),
               AddButton("MainMenu", std::move(actions.mainMenu))};
    CloseImmediately();
}

void PauseCard::RefreshText(const Texts& texts) {
    const char* keys[RowCount] = {"campaign.continue", "menu.settings", texts.restart, texts.mainMenu};
    title->text = GameLocalization::Get("campaign.paused");
    for (int row = 0; row < RowCount; ++row) Widgets::LabelOf(*buttons[row]).text = GameLocalization::Get(keys[row]);
}

void PauseCard::ApplyLayout(bool portrait, UiRect& safeArea, const Layout& landscape) {
    if (portrait) {
        const std::vector<Button*> rows(buttons.begin(), buttons.end());
        return BattleHudLayout2D::ApplyPausePanel(safeArea, *panel, accent->Layout(), *title, rows);
    }
    Resize(landscape.cardSize);
    PlaceText(*title, landscape.title, TitleFontSize);
    for (int row = 0; row < RowCount; ++row) Place(*buttons[row], landscape.rows[row]);
}

void PauseCard::Show() {
    open = true;
    Open({.offset{0, -22}, .duration = 0.18f, .scale = 0.975f}, 0.2f);
    UiMotion::Reveal(title->Layout(), 0, {0, -12}, 0.18f);
    for (int row = 0; row < RowCount; ++row) {
        UiMotion::PlayButtonIntro(*buttons[row], ButtonIntros[row].delay, {0, -14}, ButtonIntros[row].duration);
    }
}

void PauseCard::Hide() {
    MarkClosed();
    Close({.offset{0, -18}, .duration = 0.13f, .scale = 0.985f});
    // The game is running again, and the next click is a shot.
    group->blocksRaycasts = false;
}

void PauseCard::HideImmediate() {
    MarkClosed();
    CloseImmediately();
}

// Shows the card at rest and fully opaque without an intro. It leaves `open` as it was.
void PauseCard::HoldStill() {
    CloseImmediately();
    Object().SetActive(true);
    group->alpha = 1;
}

void PauseCard::MarkClosed() {
    if (settings) settings->HideImmediate();
    // Clearing the remembered settings state keeps the next TrackSettings from taking this for a
    // return from settings and selecting Continue.
    open = settingsWereVisible = false;
}

bool PauseCard::SettingsVisible() const {
    return settings && settings->IsVisible();
}

void PauseCard::OpenSettings() {
    if (!Visible() || SettingsVisible()) return;
    // The menu is created on first use and then kept, so a null here means that it was never
    // opened.
    if (!settings) settings = SettingsMenu::CreateRuntime(*settingsOwner);
    UiEvents::Select(nullptr);
    settings->Toggle();
    // Tracking at once blocks the card's buttons now instead of at the next update.
    TrackSettings();
    if (const Slider* first = settings->Object().GetInChildren<Slider>(Search::IncludeInactive)) first->Select();
}

bool PauseCard::TryHandleSettingsBack() {
    return settings && settings->TryHandleBack();
}

void PauseCard::OnUpdate() {
    TrackSettings();
    TakeFocusOnMove();
}

void PauseCard::TakeFocusOnMove() {
    // Nothing has the focus until a player asks for it, or one who was still firing would close the card again.
    if (Visible() && !SettingsVisible() && !UiEvents::Selected() && UiEvents::MovePerformed()) SelectContinue();
}

void PauseCard::TrackSettings() {
    const bool covered = SettingsVisible();
    // Once the card is closed, its interactable state is no longer touched from here.
    if (open) group->interactable = !covered;
    // The exchange stores the new state and returns the old one, so Continue is selected only in
    // the update where settings go from visible to hidden.
    if (std::exchange(settingsWereVisible, covered) && !covered && Visible()) SelectContinue();
}

void PauseCard::OnDestroy() {
    // The menu was created under settingsOwner and not by the card's own build, so it is destroyed
    // explicitly.
    if (settings) settings->Object().Destroy();
}

} // namespace Wexmoral::TwoD
