/*
 * Builds the level lines, the objective and the pause button, and keeps them fitted to desktop or
 * portrait. Data enters through SetLines, which only stores it; RefreshText then writes the labels
 * and shows or hides the run status. Button captions are written by RefreshTopControls instead,
 * which ApplyLayout also calls, so a change of text needs both paths. The portrait flag set by
 * ApplyLayout steers every placement helper, and the run status is placed again whenever its text
 * or the layout changes.
 */
#include "campaign/screens/campaign_hud.h"

#include <fmt/format.h>

#include "campaign/levels/campaign_level.h"
#include "ui/foundation/battle_hud_layout.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/modal_card.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;

constexpr Placement Plate{Align::TopLeft, {280, 94}, {24, -20}};
constexpr Vec2 PortraitPlatePosition{22, -24};
constexpr Placement Objective{Align::Top, {620, 48}, {0, -22}};
/// A roguelike run's status, right under the level line, where it stays clear of the arena frame's corner. It is
/// not in the plate, so that a phone can give it a line of its own under the objective.
constexpr Placement RunStatus{Align::TopLeft, {250, 22}, {38, -58}};
constexpr float RunStatusFontSize = 13;
// The map's usual row and the one it moves to when the run status is shown. In the plate's terms
// the status starts at {38 - 24, 58 - 20} = {14, 38} from the top-left corner, and the map's usual
// row has its top at 94 - (34 + 22) = 38 as well. The two would overprint each other if the map
// did not drop by 25.
constexpr Vec2 MapRow{14, 34};
constexpr Vec2 LowerMapRow{14, 9};
constexpr float ObjectiveFontSize = 23;
constexpr Placement PauseButton{Align::TopRight, {88, 44}, {-20, -20}};
constexpr float PauseFontSize = 18;
constexpr Placement LoadoutButton{Align::TopRight, {116, 44}, {-120, -20}};
constexpr float LoadoutFontSize = 20;

constexpr float RevealDuration = 0.32f;

// Cancels any motion under way before switching the object, so that an old reveal does not go on
// moving a rect that is being hidden or revealed again. Hiding is immediate: `animate`, `delay`
// and `offset` matter only when showing.
void SetShown(UiRect& rect, bool visible, bool animate, float delay, Vec2 offset) {
    UiMotion::CancelContentMotion(rect);
    rect.Object().SetActive(visible);
    if (visible && animate) UiMotion::Reveal(rect, delay, offset, RevealDuration);
}

} // namespace

// Also used by the result card for its subtitle, so the HUD and the card name a level in the same
// words.
std::string LevelCaption(int level, bool roguelike) {
    return GameLocalization::Format(roguelike ? "rogue.stage" : "campaign.level", level);
}

// Texts and the button's caption start empty; RefreshText and RefreshTopControls fill them. The
// run status hangs on the HUD and not on the plate, so hiding the plate does not hide it, and
// RefreshText and SetVisible have to switch it themselves.
void CampaignHud::OnAttach() {
    plate = Widgets::CreateRect(*this, "LevelPlate", Plate);
    levelText = Widgets::CreateText(*plate, "Level", "", {Align::TopLeft, {250, 32}, {14, -8}}, 24,
                                    {.bold = true, .alignment = Align::Left});
    mapText = Widgets::CreateText(*plate, "Map", "", {Align::BottomLeft, {250, 22}, MapRow}, 14,
                                  {.alignment = Align::Left, .color = Palette::PaperMuted});
    runText = Widgets::CreateText(*this, "RunStatus", "", RunStatus, RunStatusFontSize,
                                  {.bold = true, .alignment = Align::Left, .color = Palette::Accent});
    objectiveText = Widgets::CreateText(*this, "Objective", "", Objective, ObjectiveFontSize, {.bold = true});
    pauseButton = Widgets::CreateButton(*this, "PauseButton", "", PauseButton, PauseFontSize);
    pauseButton->clicked.Connect(*this, pause);
}

// Stores the lines without touching a label, so RefreshText must follow. The level is raised to at
// least 1 first, and the count then to at least the level: 0 of 0 becomes 1 of 1, and 7 of 5
// becomes 7 of 7.
void CampaignHud::SetLines(Lines value) {
    lines = std::move(value);
    lines.level = std::max(lines.level, 1);
    lines.levelCount = std::max(lines.levelCount, lines.level);
}

void CampaignHud::RefreshText(bool roguelike) {
    levelText->text = LevelCaption(lines.level, roguelike);
    mapText->text =
        roguelike ? lines.mapName : fmt::format("{}  ·  {}/{}", lines.mapName, lines.level, lines.levelCount);
    // The text is set before the two calls below, because both the visibility and the choice of
    // the map's row depend on whether it is empty. The plate stands for the whole HUD here: while
    // it is hidden, new text must not bring the status line back.
    runText->text = roguelike ? lines.runStatus : "";
    runText->Object().SetActive(plate->Object().ActiveSelf() && !runText->text.empty());
    PlaceRunStatus();
    objectiveText->text =
        lines.objective == DefeatAllObjective ? GameLocalization::Get("campaign.defeatAll") : lines.objective;
}

void CampaignHud::ApplyLayout(bool portrait) {
    // Set first, since the calls below read the flag and not the parameter. Portrait sizes are
    // worked out from the current rect, so a change of screen size needs this call again.
    portraitLayout = portrait;
    RefreshTopControls();
    PortraitMenuLayout::Place(*plate, Plate.anchor, portrait ? PortraitPlatePosition : Plate.position, Plate.size, 1);
    PlaceObjective();
    PlaceRunStatus();
}

void CampaignHud::PlaceRunStatus() {
    UiRect& rect = runText->Layout();
    // On the desktop the status line takes the map's row, and the map goes one down.
    const bool statusInPlace = !portraitLayout && !runText->text.empty();
    // Runs in portrait too, where the status has a line of its own and the map goes back to its
    // usual row.
    mapText->Layout().SetAnchoredPosition(statusInPlace ? LowerMapRow : MapRow);
    if (!portraitLayout) {
        PlaceText(*runText, RunStatus, RunStatusFontSize);
        runText->style.alignment = Align::Left;
        return;
    }
    // Centred, under the objective and above the arena.
    const float unit = PortraitMenuLayout::Unit(Layout().Size());
    // Anchored to both top corners, so the width follows the screen: a delta of -24 units leaves
    // 12 units free on either side.
    rect.SetAnchors(Align::TopLeft, Align::TopRight)
        .SetPivot(Align::Top)
        .SetSizeDelta(Vec2{-24, 13} * unit)
        .SetAnchoredPosition({0, -66 * unit});
    runText->style.alignment = Align::Center;
    runText->style.size = 9.5f * unit;
    runText->style.FitBetween(7.6f * unit, 9.5f * unit);
}

void CampaignHud::PlaceObjective() {
    UiRect& rect = objectiveText->Layout();
    // The desktop placement is applied in both cases. The portrait branch then overrides anchors,
    // size and position but sets no pivot, so it relies on the one left by this call.
    PlaceText(*objectiveText, Objective, ObjectiveFontSize);
    if (!portraitLayout) {
        rect.SetPivot(Align::Center);
        return;
    }
    // Across the screen, under the top buttons.
    const float unit = PortraitMenuLayout::Unit(Layout().Size());
    rect.SetAnchors(Align::TopLeft, Align::TopRight)
        .SetSizeDelta(Vec2{-24, 14} * unit)
        .SetAnchoredPosition({0, -56 * unit});
    objectiveText->style.size = 10 * unit;
    objectiveText->style.FitBetween(8 * unit, 10 * unit);
}

void CampaignHud::RefreshTopControls() {
    // Writes the caption and then places the button: by slot number in portrait, or back to its
    // desktop size, position and font.
    const auto refresh = [&](Button& button, std::string_view key, int slot, const Placement& desktop, float fontSize) {
        Widgets::LabelOf(button).text = GameLocalization::Get(key);
        if (portraitLayout) return BattleHudLayout2D::ApplyTopButton(button, Layout(), slot);
        BattleHudLayout2D::RestoreDesktopButton(button, desktop.size, desktop.position, fontSize);
    };
    refresh(*pauseButton, "campaign.pause", 0, PauseButton, PauseFontSize);
    // The loadout button is handed in from outside and may not be there; the pause button is made
    // in OnAttach.
    if (!loadoutButton) return;
    refresh(*loadoutButton, portraitLayout ? "campaign.hudLoadout" : "campaign.loadout", 1, LoadoutButton,
            LoadoutFontSize);
}

// The three texts come in one after another, at 0, 0.04 and 0.07 seconds. The top buttons are not
// touched, and an empty run status stays hidden.
void CampaignHud::SetVisible(bool visible, bool animate) {
    SetShown(*plate, visible, animate, 0, {-22, 0});
    SetShown(runText->Layout(), visible && !runText->text.empty(), animate, 0.04f, {-22, 0});
    SetShown(objectiveText->Layout(), visible, animate, 0.07f, {0, 14});
}

void CampaignHud::SetPauseButtonVisible(bool visible) {
    // Read before SetActive, so that the intro plays only on the change from hidden to visible and
    // a repeated call does not start it again.
    const bool appears = visible && !pauseButton->Object().ActiveSelf();
    pauseButton->Object().SetActive(visible);
    if (appears) UiMotion::PlayButtonIntro(*pauseButton, 0.12f, {18, 0}, 0.3f, /*allowInput=*/true);
}

} // namespace Wexmoral::TwoD
