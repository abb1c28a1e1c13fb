/*
 * Builds the standings overlay once, then fills, lays out, animates and hides it for each showing.
 * A showing runs Entering, Shown, AwaitingChoice, Chosen and Leaving, and the buttons' input and
 * the overlay's blocking of raycasts are both derived from that state in SetState, so the state
 * must change through it while the overlay exists. The caller shows a summary, turns the input on
 * once the entrance is over, and hears one of two signals. The stored summary decides how many of
 * the four rows take part in the layout, the motion and the celebration.
 */
#include "versus/standings/versus_standings_panel.h"

#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "versus/standings/standings_row.h"
#include "versus/standings/standings_widgets.h"
#include "versus/standings/versus_standings_player_graphic.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
using namespace StandingsWidgets;

constexpr int LowestSortingOrder = 120;
constexpr int SortingLead = 20;

constexpr float NarrowestCard = 420;
constexpr float WidestCard = 1000;
constexpr float NarrowBelow = 620;
constexpr float CardPadding = 24;
constexpr float RowGap = 10;
constexpr float PreferredMargin = 32; ///< on each side of the card
// Taken off each side of the room when the scale is worked out, so it matters only once the card
// no longer fits at full size.
constexpr float LeastMargin = 14;     ///< before the card is scaled down

constexpr float FirstRowTime = 0.1f;
constexpr float RowStagger = 0.07f;
constexpr float CelebrationSpeed = 2.4f; ///< radians a second
constexpr float CelebrationStagger = 0.6f;

Label& CreateHeading(UiRect& card, std::string name, float size, Color color) {
    Label& label = CreateText(card, std::move(name), size, {.alignment = Align::Left, .color = color});
    label.style.wrap = false;
    return label;
}

Button& CreateChoice(UiRect& card, std::string name, ButtonTheme theme) {
    constexpr float FontSize = 22;
    Button& button = Widgets::CreateButton(card, std::move(name), {}, {}, FontSize, theme);
    // Explicit, so that focus moves just along the links that BuildCard sets between the two
    // buttons.
    button.navigation.mode = Navigation::Mode::Explicit;
    Widgets::LabelOf(button).Layout().Stretch({14, 5, 14, 5});
    SetFontSize(Widgets::LabelOf(button), FontSize);
    return button;
}

void PutButton(Button& button, Vec2 corner, Vec2 size) {
    // Pivoted on its middle, so that it swells evenly when it has the focus.
    Put(button, corner + size / 2, size);
    button.Layout().SetPivot(Align::Center);
    UiMotion::EnhanceButton(button).SetRestingPosition(button.Layout().AnchoredPosition());
}

} // namespace

VersusStandingsPanel2D::VersusStandingsPanel2D(Canvas& canvas) : sourceCanvas(canvas) {}

void VersusStandingsPanel2D::OnCreate() {
    BuildOverlay();
    BuildCard();
    // The summary is still empty here, so this touches no rows: it only sets the flags and
    // switches the overlay off. The first layout that includes rows comes with Show.
    HideImmediate();
    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshLanguage(); });
    safeArea->resized.Connect(*this, [this] { RefreshLayout(); });
}

void VersusStandingsPanel2D::OnDestroy() {
    // The overlay hangs under the source canvas and not under this component's object, so it has
    // to be destroyed by hand.
    if (overlay) overlay->Object().Destroy();
}

void VersusStandingsPanel2D::BuildOverlay() {
    SceneObject& object = Widgets::CreateBackdrop(*sourceCanvas, "VersusStandingsOverlay", Palette::Overlay).Object();
    // At least 20 above the source canvas and never below 120: a source at 90 gives 120, and one
    // at 110 gives 130.
    object.Add<Canvas>().sortingOrder = std::max(sourceCanvas->sortingOrder + SortingLead, LowestSortingOrder);
    overlay = object.Add<CanvasGroup>();
    overlay->ignoreParentGroups = true;
    safeArea = Widgets::CreateSafeArea(object);
    fit = safeArea->CreateChild("FitToSafeArea");
}

void VersusStandingsPanel2D::BuildCard() {
    card = Widgets::CreatePanel(*fit, "StandingsCard", {}).Layout();
    // With the anchors spread over the card's top edge, the width is relative to the card: 48 less
    // than it, however wide the card becomes.
    Widgets::CreateImage(*card, "Accent", {.anchor = Align::Top, .size{-2 * CardPadding, 3}, .position{0, -1}},
                         Palette::Accent)
        .Layout()
        .SetAnchors(Align::TopLeft, Align::TopRight);
    title = CreateHeading(*card, "Title", 34, Palette::Paper);
    title->style.bold = true;
    rounds = CreateHeading(*card, "Rounds", 20, Palette::PaperMuted);
    noWinner = CreateHeading(*card, "NoWinner", 16, Palette::PaperMuted);
    emblem = card->CreateChild("HeaderEmblem").Add<VersusStandingsPlayerGraphic2D>();
    for (int i = 0; i < MaximumPlayers; ++i) rows[i] = StandingsRow::Create(*card, i);

    continueButton = CreateChoice(*card, "Continue", ButtonTheme::Primary);
    menuButton = CreateChoice(*card, "MainMenu", ButtonTheme::Secondary);
    // Down and right do the same, as do up and left, because the buttons are stacked in the narrow
    // layout and side by side in the wide one.
    continueButton->navigation.down = continueButton->navigation.right = menuButton;
    menuButton->navigation.up = menuButton->navigation.left = continueButton;
    continueButton->clicked.Connect(*this, [this] { RequestContinue(); });
    menuButton->clicked.Connect(*this, [this] { RequestReturnToMenu(); });
}

// The rows in use, from the first. Standings beyond the fourth get no row, and before the first
// Show the span is empty.
std::span<const Ref<StandingsRow>> VersusStandingsPanel2D::ShownRows() const {
    return std::span(rows).first(std::min(summary.standings.size(), rows.size()));
}

void VersusStandingsPanel2D::RefreshLanguage() {
    title->text = GameLocalization::Get("versus.summary.title");
    rounds->text = GameLocalization::Format("versus.summary.rounds", summary.firstRound, summary.lastRound);
    noWinner->text = summary.HasWinner() ? "" : GameLocalization::Get("versus.summary.noWins");
    Widgets::LabelOf(*continueButton).text = GameLocalization::Get("versus.nextArena");
    Widgets::LabelOf(*menuButton).text = GameLocalization::Get("common.mainMenu");
    // Two players at rank 1 with two wins each give 2 here, so the lead is shared; when nobody has
    // won, the count is 0. The rows must hold their standings before this runs.
    const auto leaders = std::ranges::count_if(ShownRows(), [](const auto& row) { return row->IsLeading(); });
    for (StandingsRow* row : ShownRows()) row->RefreshTexts(leaders > 1);
    RefreshLayout();
}

void VersusStandingsPanel2D::RefreshLayout() {
    const Vec2 room = safeArea->Size();
    // A room 800 wide gives 736 and the wide layout, and 640 gives 576 and the narrow one. A room
    // of 360 is held at 420, and the scale below makes up the difference.
    const float width = Clamp(room.x - 2 * PreferredMargin, NarrowestCard, WidestCard);
    const bool narrow = width < NarrowBelow;
    ArrangeHeader(width, narrow);

    const float rowHeight = narrow ? 142 : 122;
    // Without a winner the rows start 24 lower, to clear the line of text that runs from 114 to
    // 138.
    float bottom = summary.HasWinner() ? 126 : 150;
    for (float gap = 0; StandingsRow * row : ShownRows()) {
        // No gap goes before the first row, and RowGap before each later one.
        bottom += std::exchange(gap, RowGap);
        row->Arrange({CardPadding, bottom}, {width - 2 * CardPadding, rowHeight}, narrow);
        bottom += rowHeight;
    }
    ArrangeButtons(width, bottom, narrow);

    // Two wide rows with a winner: 126 + 122 + 10 + 122 = 380, plus 96 for the buttons and 24 of
    // padding, makes 500.
    card->SetSizeDelta({width, bottom + (narrow ? 154 : 96) + CardPadding});
    const Vec2 fitting = (room - Vec2::Splat(2 * LeastMargin)) / card->Size();
    // The card is shrunk but never enlarged. The lower limit keeps the scale above zero when the
    // room is smaller than its margins.
    fit->Object().SetLocalScale(Clamp(std::min(fitting.x, fitting.y), 0.05f, 1));
}

void VersusStandingsPanel2D::ArrangeHeader(float width, bool narrow) {
    Put(*title, {36, 26}, {width - 158, 44});
    SetFontSize(*title, narrow ? 28 : 34);
    Put(*rounds, {36, 78}, {width - 158, 28});
    Put(*noWinner, {36, 114}, {width - 72, 24});
    Put(*emblem, {width - 116, 26}, {72, 62});
}

void VersusStandingsPanel2D::ArrangeButtons(float width, float top, bool narrow) {
    if (narrow) {
        PutButton(*continueButton, {28, top + 28}, {width - 56, 52});
        PutButton(*menuButton, {28, top + 94}, {width - 56, 48});
    } else {
        // Margins of 28 and a gap of 16 make up the 72. A card 720 wide has buttons of 324, the
        // second one at 368 and ending at 692.
        const Vec2 size{(width - 72) / 2, 54};
        PutButton(*continueButton, {28, top + 28}, size);
        PutButton(*menuButton, {size.x + 44, top + 28}, size);
    }
}

bool VersusStandingsPanel2D::IsVisible() const {
    return state != State::Hidden && overlay && overlay->Object().ActiveInHierarchy();
}

void VersusStandingsPanel2D::Show(VersusScoreSummary2D scoreSummary) {
    if (!IsActiveAndEnabled() || !overlay) return;
    // Has to come before the new summary is stored: it settles the rows that the old one showed,
    // which may be more than the new one uses.
    HideImmediate();
    summary = std::move(scoreSummary);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < summary.standings.size();
        rows[i]->Object().SetActive(used);
        if (used) rows[i]->Show(summary.standings[i], summary.RoundCount());
    }
    emblem->crownOnly = summary.HasWinner();
    emblem->color = summary.HasWinner() ? VersusStandingsPlayerGraphic2D::CrownColor : Palette::Accent;
    // After the rows have their standings, since it asks them who leads, and it also lays the card
    // out for the new number of rows.
    RefreshLanguage();
    UiEvents::Select(nullptr);
    SetState(State::Entering);
    PlayEntrance();
}

void VersusStandingsPanel2D::PlayEntrance() {
    // Setting the state to itself changes no state, but writes the overlay's flags again once the
    // panel's motion is over.
    UiMotion::ShowPanel(
        overlay->Object(), *overlay, *card, {}, {0, -20}, this, [this] { SetState(state); },
        UiMotion::PanelOpenDuration, 0.975f);
    UiMotion::PlayButtonIntro(*continueButton, 0.36f, {0, -10}, 0.2f);
    UiMotion::PlayButtonIntro(*menuButton, 0.43f, {0, -10}, 0.2f);

    const Tween sequence = Tween::Sequence().Unscaled().OwnedBy(this).LinkedTo(overlay);
    // The first row starts at 0.1 s and a fourth one at 0.31 s, well before the 0.7 s at which the
    // rows are settled.
    for (int i = 0; StandingsRow * row : ShownRows()) row->AddEntrance(sequence, FirstRowTime + RowStagger * i++);
    sequence.InsertCallback(IntroDuration, [this] {
        for (StandingsRow* row : ShownRows()) row->Settle();
        celebrationStarted = Time::UnscaledNow();
        SetState(State::Shown);
    });
}

void VersusStandingsPanel2D::OnUpdate() {
    if (!IsVisible() || (state != State::Shown && state != State::AwaitingChoice)) return;
    float phase = CelebrationSpeed * Time::UnscaledSince(celebrationStarted);
    for (StandingsRow* row : ShownRows()) {
        // The phase advances for rows that do not lead too, so a leader's offset depends on its
        // place: the third row is 1.2 radians ahead of the first.
        if (row->IsLeading()) row->Celebrate(std::sin(phase));
        phase += CelebrationStagger;
    }
}

void VersusStandingsPanel2D::Hide(Tween::Callback onComplete) {
    if (!IsVisible()) {
        HideImmediate();
        if (onComplete) onComplete();
        return;
    }
    // Stops the entrance first, or its callback could still set Shown while the card is leaving.
    CancelMotion();
    SetState(State::Leaving);
    const auto finish = [this, onComplete] {
        // Hidden comes before the callback, so that the callback finds the panel hidden and may
        // show it again.
        SetState(State::Hidden);
        if (onComplete) onComplete();
    };
    UiMotion::HidePanel(overlay->Object(), *overlay, *card, {}, {0, -14}, this, finish, UiMotion::PanelCloseDuration,
                        0.985f);
}

void VersusStandingsPanel2D::HideImmediate() {
    // Set even when there is no overlay, where SetState could not be used.
    state = State::Hidden;
    if (!overlay) return;
    CancelMotion();
    SetState(State::Hidden);
    overlay->Object().SetActive(false);
}

void VersusStandingsPanel2D::CancelMotion() {
    UiMotion::Kill(this);
    // A stopped tween leaves a row halfway through its slide or its count, so each is put in its
    // final form.
    for (StandingsRow* row : ShownRows()) row->Settle();
}

void VersusStandingsPanel2D::SetInputEnabled(bool allowed) {
    if (state != State::Shown && state != State::AwaitingChoice) return;
    SetState(allowed ? State::AwaitingChoice : State::Shown);
    // After SetState, which is what makes the button interactable.
    if (allowed) continueButton->Select();
}

void VersusStandingsPanel2D::SetState(State value) {
    state = value;
    overlay->interactable = continueButton->interactable = menuButton->interactable = InputEnabled();
    // Raycasts are blocked through the whole showing, also while the buttons are off, so clicks do
    // not reach what lies below.
    overlay->blocksRaycasts = state != State::Hidden;
    const SceneObject* selected = UiEvents::Selected();
    // Focus is dropped only if it lies within this overlay; a selection elsewhere is left alone.
    if (!InputEnabled() && selected && selected->IsUnder(overlay->Object())) UiEvents::Select(nullptr);
}

void VersusStandingsPanel2D::SubmitFocused() {
    UiEvents::Selected() == &menuButton->Object() ? RequestReturnToMenu() : RequestContinue();
}

void VersusStandingsPanel2D::Choose(const Signal<>& request) {
    if (!InputEnabled()) return;
    // Leaves AwaitingChoice before the signal goes out, so a second press, or a handler that calls
    // back in, is refused.
    SetState(State::Chosen);
    request.Emit();
}

} // namespace Wexmoral::TwoD
