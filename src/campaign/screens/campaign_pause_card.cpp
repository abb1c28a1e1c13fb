/*
 * Runs the pause card with its four buttons and the settings screen that can cover it. Build comes
 * first and leaves the card closed, and RefreshText and ApplyLayout supply captions and places
 * before Show. The settings screen is made at its first opening and kept for later ones. While it
 * is visible the card takes no input, and TrackSettings, run at each update, notices when it has
 * gone and gives the selection back to the card.
 */
#include "campaign/screens/campaign_pause_card.h"

#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/screens/settings/settings_menu.h"
#include "versus/battle_hud_layout.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

// Indexes the buttons, their text keys, their places and their intros, so a new row needs an entry
// in each, and the header's array of four has to grow with it.
enum Row { ContinueRow, SettingsRow, RestartRow, MainMenuRow, RowCount };

constexpr Vec2 CardSize{500, 482};
constexpr Placement Title{Align::Top, {420, 58}, {0, -55}};
constexpr float TitleFontSize = 34;

struct Intro {
    float delay;
    float duration;
};
constexpr Intro ButtonIntros[RowCount] = {{0.025f, 0.15f}, {0.045f, 0.14f}, {0.065f, 0.14f}, {0.085f, 0.13f}};

} // namespace

void CampaignPauseCard::Build(Actions actions, SceneObject& settingsParent) {
    settingsOwner = settingsParent;
    BuildCard("PauseCard");
    title = Widgets::CreateText(*panel, "Title", "", Title, TitleFontSize, {.bold = true});
    // The list is evaluated from left to right and has to keep the order of the Row enum.
    buttons = {AddButton("Continue", std::move(actions.resume), ButtonTheme::Primary),
               AddButton("Settings", [this] { OpenSettings(); }), AddButton("Restart", std::move(actions.restart)),
               AddButton("MainMenu", std::move(actions.mainMenu))};
    CloseImmediately();
}

void CampaignPauseCard::RefreshText(bool roguelike) {
    const char* keys[RowCount] = {"campaign.continue", "menu.settings",
                                  roguelike ? "rogue.restartRun" : "campaign.restartLevel", "campaign.returnMainMenu"};
    title->text = GameLocalization::Get("campaign.paused");
    for (int row = 0; row < RowCount; ++row) Widgets::LabelOf(*buttons[row]).text = GameLocalization::Get(keys[row]);
}

void CampaignPauseCard::ApplyLayout(bool portrait, UiRect& safeArea) {
    // The phone layout takes over the whole card, title and accent included, so none of the
    // landscape sizes below apply.
    if (portrait) {
        const std::vector<Button*> rows(buttons.begin(), buttons.end());
        return BattleHudLayout2D::ApplyPausePanel(safeArea, *panel, accent->Layout(), *title, rows);
    }

    // Rows lie 68 apart, from 146 to 350 below the card's top; the first is 58 high and the others
    // 54.
    constexpr ButtonLayout Landscape[RowCount] = {
        {{350, 58}, {0, -146}, 22}, {{350, 54}, {0, -214}, 20}, {{350, 54}, {0, -282}, 20}, {{350, 54}, {0, -350}, 20}};
    Resize(CardSize);
    PlaceText(*title, Title, TitleFontSize);
    for (int row = 0; row < RowCount; ++row) Place(*buttons[row], Landscape[row]);
}

void CampaignPauseCard::Show() {
    open = true;
    Open({.offset{0, -22}, .duration = 0.18f, .scale = 0.975f}, 0.2f);
    UiMotion::Reveal(title->Layout(), 0, {0, -12}, 0.18f);
    for (int row = 0; row < RowCount; ++row) {
        UiMotion::PlayButtonIntro(*buttons[row], ButtonIntros[row].delay, {0, -14}, ButtonIntros[row].duration);
    }
}

// `open` falls before the closing motion starts, so Visible() is false at once, even while the
// object is still active and fading.
void CampaignPauseCard::Hide() {
    MarkClosed();
    Close({.offset{0, -18}, .duration = 0.13f, .scale = 0.985f});
    // The game is running again, and the next click is a shot.
    group->blocksRaycasts = false;
}

void CampaignPauseCard::HideImmediate() {
    MarkClosed();
    CloseImmediately();
}

// Both flags are cleared together. With `settingsWereVisible` left set, the next update would take
// the hidden settings for a screen the player had just closed.
void CampaignPauseCard::MarkClosed() {
    if (settings) settings->HideImmediate();
    open = settingsWereVisible = false;
}

bool CampaignPauseCard::SettingsVisible() const {
    return settings && settings->IsVisible();
}

void CampaignPauseCard::OpenSettings() {
    // Does nothing when the card is closed or the settings already cover it, where Toggle would
    // act on a screen that is showing.
    if (!Visible() || SettingsVisible()) return;
    if (!settings) settings = SettingsMenu::CreateRuntime(*settingsOwner);
    UiEvents::Select(nullptr);
    settings->Toggle();
    // Called here as well as at the next update, so that the card stops taking input at once.
    TrackSettings();
    if (const Slider* first = settings->Object().GetInChildren<Slider>(Search::IncludeInactive)) first->Select();
}

// False when the settings were never opened, which leaves the back press to the caller. The
// selection is restored by TrackSettings, not here.
bool CampaignPauseCard::TryHandleSettingsBack() {
    return settings && settings->TryHandleBack();
}

void CampaignPauseCard::TrackSettings() {
    const bool covered = SettingsVisible();
    // Left alone once the card is closed, so that tracking does not make a closing card
    // interactable again.
    if (open) group->interactable = !covered;
    // True only on the update where the settings go from visible to hidden: the exchange returns
    // the old state, true, while `covered` is already false. On later updates the old state is
    // false, and the player's own selection is left in peace.
    if (std::exchange(settingsWereVisible, covered) && !covered && Visible()) buttons[ContinueRow]->Select();
}

// The settings screen sits under the parent given to Build, so it may not go down with the card
// and is destroyed explicitly.
void CampaignPauseCard::OnDestroy() {
    if (settings) settings->Object().Destroy();
}

} // namespace Wexmoral::TwoD
