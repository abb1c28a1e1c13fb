/*
 * Shows one player's line in the standings and animates it. Create builds the parts once, Show
 * fills them from a standing and puts the row at rest, RefreshTexts sets the translated words, and
 * Arrange places everything for a given size. AddEntrance rewinds the row and queues the tweens
 * that bring it back, Celebrate sways it, and Settle restores the resting look. The slide and the
 * count progress are kept as fields, so a new layout in the middle of a tween does not lose them.
 */
#include "versus/standings/standings_row.h"

#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "ui/foundation/game_localization.h"
#include "versus/standings/standings_widgets.h"
#include "versus/standings/versus_standings_player_graphic.h"
#include "versus/standings/versus_standings_wins_graphic.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
using namespace StandingsWidgets;

constexpr Color CrownColor = VersusStandingsPlayerGraphic2D::CrownColor;
constexpr float EntranceSlide = 22;
constexpr float EntranceAvatarScale = 0.84f;
constexpr float SweepOverrun = 100;

} // namespace

StandingsRow& StandingsRow::Create(const UiRect& card, int index) {
    auto& row = Widgets::CreatePanel(card, fmt::format("RankRow{}", index), {}, Palette::RaisedPanel)
                    .Object()
                    .Add<StandingsRow>();
    row.Build();
    return row;
}

void StandingsRow::Build() {
    // This Image comes from the panel that Create makes; Build relies on it being there.
    background = Object().Get<Image>();
    group = Object().Add<CanvasGroup>();
    identityBar = Widgets::CreateImage(*this, "Identity", {}, Palette::Accent);
    rankBadge = Widgets::CreatePanel(*this, "RankBadge", {}, Palette::Control);
    BuildPortrait();
    winMarks = Layout().CreateChild("WinMarks").Add<VersusStandingsWinsGraphic2D>();
    winMarks->raycastTarget = false;

    rank = CreateText(*this, "Rank", 30, {.bold = true});
    player = CreateText(*this, "Player", 26, {.bold = true, .alignment = Align::Left});
    leader = CreateText(*this, "Leader", 17, {.bold = true, .alignment = Align::Left, .color = Palette::Accent});
    wins = CreateText(*this, "StageWins", 42, {.bold = true});
    winsLabel = CreateText(*this, "StageWinsLabel", 16, {.color = Palette::PaperMuted});
    totalWins = CreateText(*this, "TotalWins", 25, {.color = Palette::PaperMuted});
    totalWinsLabel = CreateText(*this, "TotalWinsLabel", 16, {.color = Palette::PaperMuted});

    // The light bar is tilted and 1.7 times as tall as the row, so a mask of the row's size has to
    // cut it off at the edges.
    sweepClip = Widgets::CreateStretched(*this, "LeaderSweepClip");
    sweepClip->Add<RectMask>();
    sweep = Widgets::CreateImage(*sweepClip, "Sweep", {.anchor = Align::Left}, Color::White.WithAlpha(0.045f)).Layout();
    sweep->Object().SetLocalRotation(-14);
}

void StandingsRow::BuildPortrait() {
    avatar = Layout().CreateChild("PlayerPortrait");
    portrait = Widgets::CreateStretched(*avatar, "Gun").Add<VersusStandingsPlayerGraphic2D>();
    face = Widgets::CreateIcon(*avatar, "Face", {}, nullptr);
    crown = Widgets::CreateStretched(*avatar, "Crown").Add<VersusStandingsPlayerGraphic2D>();
    // The same graphic as the portrait, limited to its crown, so that the crown can be switched by
    // itself and keep its own colour.
    crown->crownOnly = true;
    crown->color = CrownColor;
}

void StandingsRow::Show(const VersusStanding2D& value, int roundCount) {
    // Stored first, because the code below reads standing, and Settle writes the final counts from
    // it.
    standing = value;
    const bool leading = IsLeading();
    rank->text = std::to_string(standing.rank);
    rank->color = leading ? CrownColor : Palette::Paper;
    rankBadge->color = Lerp(Palette::Control, CrownColor, leading ? 0.18f : 0);
    player->text = fmt::format("P{}", standing.playerIndex + 1);
    player->color = identityBar->color = portrait->color = standing.color;
    crown->Object().SetActive(leading);
    // Each row gets the same selected face; only the expression tells a leader from the rest.
    face->sprite =
        Core::PlayerFaceArt2D::Get(Core::PlayerCosmeticConfig::SelectedFace(),
                                   leading ? Core::PlayerFaceExpression::Proud : Core::PlayerFaceExpression::Rest);
    face->Object().SetActive(face->sprite != nullptr);
    winMarks->Configure(roundCount, standing.color);
    Settle();
}

void StandingsRow::RefreshTexts(bool leadIsShared) {
    winsLabel->text = GameLocalization::Get("versus.summary.stageWins");
    totalWinsLabel->text = GameLocalization::Get("versus.summary.totalWins");
    leader->text =
        IsLeading() ? GameLocalization::Get(leadIsShared ? "versus.summary.jointLeader" : "versus.summary.leader") : "";
    // The narrow layout writes the total's label into the number's text, so a changed label needs
    // that text to be made again. The current progress is kept.
    SetCountProgress(countProgress);
}

void StandingsRow::Arrange(Vec2 corner, Vec2 size, bool narrowLayout) {
    narrow = narrowLayout;
    Put(*this, corner, size);
    Put(*identityBar, {0, 13}, {3, size.y - 26});
    narrow ? ArrangeNarrow(size.x) : ArrangeWide(size.x);
    totalWinsLabel->Object().SetActive(!narrow);
    sweep->SetSizeDelta({64, 1.7f * size.y});

    // Put has just set the resting positions, so they are recorded before the slide is added
    // again. Taken after SetSlide, they would carry the offset into every later position.
    shownPosition = Layout().AnchoredPosition();
    avatarShownPosition = avatar->AnchoredPosition();
    SetSlide(slide);
    // The text of the total depends on the layout, so it is written again after a switch.
    SetCountProgress(countProgress);
}

// The right-hand columns are measured from the right edge. At a width of 900 the leader text ends
// at 188 + 392 = 580, the stage wins run from 594 to 734, and the total starts at 744.
void StandingsRow::ArrangeWide(float width) {
    Put(*rankBadge, {14, 32}, {52, 50});
    Put(*rank, {14, 35}, {52, 44});
    Put(*avatar, {80, 15}, {94, 92});
    Put(*face, {14.1f, 20.7f}, {61.1f, 17.48f});
    Put(*player, {188, 18}, {92, 34});
    Put(*leader, {188, 55}, {width - 508, 28});
    Put(*winMarks, {188, 92}, {width - 516, 12});
    Put(*wins, {width - 306, 12}, {140, 58});
    Put(*winsLabel, {width - 306, 79}, {140, 23});
    Put(*totalWins, {width - 156, 27}, {140, 38});
    Put(*totalWinsLabel, {width - 164, 79}, {152, 23});
    SetFontSize(*totalWins, 25);
}

// The total moves to a line of its own at 111, in smaller type because its label shares the text.
// At a width of 400 the leader text ends at 140 + 115 = 255, just short of the wins label at 265.
// Both layouts set the font size, since a row can change from one to the other.
void StandingsRow::ArrangeNarrow(float width) {
    Put(*rankBadge, {14, 28}, {38, 50});
    Put(*rank, {14, 31}, {38, 44});
    Put(*avatar, {57, 22}, {76, 78});
    Put(*face, {11.4f, 17.55f}, {49.4f, 14.82f});
    Put(*player, {140, 16}, {92, 34});
    Put(*leader, {140, 53}, {width - 285, 29});
    Put(*winMarks, {140, 89}, {width - 156, 15});
    Put(*wins, {width - 119, 12}, {105, 44});
    Put(*winsLabel, {width - 135, 58}, {125, 24});
    Put(*totalWins, {140, 111}, {width - 154, 23});
    SetFontSize(*totalWins, 16);
}

// The starting look is applied at once, not at startTime, so a row that waits for its turn stays
// invisible. Show and Arrange must have run, as the counts and the sweep's end come from them.
void StandingsRow::AddEntrance(const Tween& sequence, float startTime) {
    group->alpha = 0;
    SetSlide(EntranceSlide);
    SetCountProgress(0);
    avatar->Object().SetLocalScale(EntranceAvatarScale);
    // With a startTime of 0.2, the fade ends at 0.45, the slide at 0.5 and the counting at 0.54,
    // while the portrait grows from 0.25 to 0.57. A leader's sweep runs from 0.35 to 0.67.
    sequence.Insert(startTime, TweenAlpha(*group, 1, 0.25f))
        .Insert(startTime,
                Tween::Property(*this, &StandingsRow::slide, &StandingsRow::SetSlide, 0.0f, 0.3f).Eased(Ease::OutCubic))
        .Insert(startTime,
                Tween::Property(*this, &StandingsRow::countProgress, &StandingsRow::SetCountProgress, 1.0f, 0.34f)
                    .Eased(Ease::OutCubic))
        .Insert(startTime + 0.05f, TweenScale(avatar->Object(), 1, 0.32f).Eased(Ease::OutBack));
    if (!IsLeading()) return;

    sweepClip->Object().SetActive(true);
    // The bar starts and stops beyond the row's edges: in a row 600 wide it travels from -100 to
    // 700.
    sweep->SetAnchoredPosition({-SweepOverrun, 0});
    sequence.Insert(startTime + 0.15f,
                    TweenAnchoredPosition(*sweep, {Layout().Size().x + SweepOverrun, 0}, 0.32f).Eased(Ease::InOutSine));
}

// Works from the resting values each time, so repeated calls do not drift. The tint is 0 at a
// swing of -1 and 0.036 at 1, so it stays at or above zero in that range.
void StandingsRow::Celebrate(float swing) {
    avatar->SetAnchoredPosition(avatarShownPosition + Vec2{0, 2.5f * swing});
    avatar->Object().SetLocalRotation(2 * swing);
    background->color = Lerp(RestBackground(), standing.color, 0.018f * (swing + 1));
}

// Resets what AddEntrance and Celebrate change, so a newly animated property needs its resting
// value here too. It stops no tween; one still running would move the row again.
void StandingsRow::Settle() {
    group->alpha = 1;
    SetSlide(0);
    SetCountProgress(1);
    avatar->SetAnchoredPosition(avatarShownPosition);
    avatar->Object().SetLocalRotation(0);
    avatar->Object().SetLocalScale(1);
    background->color = RestBackground();
    sweepClip->Object().SetActive(false);
}

void StandingsRow::SetSlide(float offset) {
    slide = offset;
    Layout().SetAnchoredPosition(shownPosition + Vec2{slide, 0});
}

void StandingsRow::SetCountProgress(float progress) {
    countProgress = progress;
    // The numbers are rounded, and the marks follow the same rounded count: 3 wins at a progress
    // of 0.4 give 1.2, shown as 1 in both.
    const int shownWins = RoundToInt(standing.wins * progress);
    wins->text = std::to_string(shownWins);
    winMarks->SetWins(shownWins);
    totalWins->text =
        (narrow ? totalWinsLabel->text + "  " : "") + std::to_string(RoundToInt(standing.totalWins * progress));
}

Color StandingsRow::RestBackground() const {
    return Lerp(Palette::RaisedPanel, standing.color, IsLeading() ? 0.17f : 0);
}

} // namespace Wexmoral::TwoD
