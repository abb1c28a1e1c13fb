/*
 * Shows a card on a screen canvas of its own that announces the multiplayer mode, then fades it
 * out again. Create builds everything once; afterwards a language change rewrites the texts and a
 * resize of the safe area fits the card anew. Play only animates and returns its tween to the
 * caller. Fitting changes the card's size and its children, while Play changes the card's position
 * and scale, so the two can overlap without undoing each other.
 */
#include "ui/menus/home/multiplayer_unlock_notice.h"

#include "engine/ui/ui_tweens.h"
#include "ui/foundation/game_localization.h"
#include "ui/menus/selection/main_menu_selection_panels.h"

namespace Wexmoral::UI {
namespace {

constexpr int SortingOrder = 90;
constexpr float ScreenMargin = 64;

// Positions and sizes are those of a card at full size. FitMultiplayerUnlockNotice brings them all
// down by one common factor.
struct CardLayout {
    Vec2 size;
    Vec2 emblem;
    float emblemScale;
    Vec2 badge;
    Vec2 title, titleSize;
    Vec2 body, bodySize;
    Vec2 alignment;
};
constexpr CardLayout Stacked{{640, 500}, {0, 112},  0.82f,     {0, -8},      {0, -82},
                             {544, 88},  {0, -164}, {544, 58}, Align::Center};
constexpr CardLayout SideBySide{{900, 328}, {-282, 0},  0.92f,     {-26, 100}, {136, 10},
                                {548, 100}, {136, -80}, {548, 58}, Align::Left};

void CreateMultiplayerUnlockPlayer(UiRect& emblem, std::string name, Vec2 position, float angle, Color surface,
                                   Color player) {
    Image& card = Widgets::CreatePanel(emblem, std::move(name), {.size{112, 148}, .position = position}, surface);
    card.Object().SetLocalRotation(angle);
    // The panel already carries an outline, which is only recoloured here.
    card.Object().Get<UiOutline>()->color = player.WithAlpha(0.45f);
    Widgets::CreateIcon(card, "Player", {.size{66, 100}}, MainMenuSelectionPanels::GetPlayerSilhouetteSprite(), player);
}

void CreateMultiplayerUnlockCheckStroke(UiRect& badge, Vec2 position, float width, float angle) {
    Widgets::CreateImage(badge, "CheckStroke", {.size{width, 3}, .position = position}, Palette::Accent)
        .Object()
        .SetLocalRotation(angle);
}

Label& CreateNoticeText(UiRect& parent, std::string name, Placement placement, float smallest, float largest, bool bold,
                        Color color) {
    Label& text = Widgets::CreateText(parent, std::move(name), {}, placement, largest, {.bold = bold, .color = color});
    // The largest size is also the one the text is created with, so it shrinks only when a
    // translation does not fit its box.
    text.style.FitBetween(smallest, largest);
    text.margin = {4, 0, 4, 0};
    return text;
}

} // namespace

MultiplayerUnlockNotice& MultiplayerUnlockNotice::Create() {
    Canvas& canvas = Widgets::CreateScreenCanvas("MultiplayerUnlockNoticeCanvas", SortingOrder);
    MultiplayerUnlockNotice& notice = canvas.Object().Add<MultiplayerUnlockNotice>();
    notice.Build(canvas);
    return notice;
}

void MultiplayerUnlockNotice::Build(Canvas& canvas) {
    group = Widgets::CreateBackdrop(canvas, "MultiplayerUnlockNoticeOverlay", Palette::Overlay.WithAlpha(0.32f))
                .Object()
                .Add<CanvasGroup>();
    group->interactable = false;
    safeArea = Widgets::CreateSafeArea(*group);
    card = Widgets::CreatePanel(*safeArea, "MultiplayerUnlockNoticeCard", {}).Layout();
    UiShadow& shadow = card->Add<UiShadow>();
    shadow.color = Palette::PrintedShadow;
    shadow.offset = {7, -7};

    emblem = Widgets::CreateRect(*card, "PlayersEmblem", {.size{248, 218}});
    CreateMultiplayerUnlockPlayer(*emblem, "PlayerOne", {-48, 11}, 10, Palette::SelectedControl, Palette::Accent);
    CreateMultiplayerUnlockPlayer(*emblem, "PlayerTwo", {45, -10}, -10, Palette::RaisedPanel, Palette::Paper);

    badge = Widgets::CreatePanel(*card, "UnlockedBadge", {.size{224, 38}}, Palette::SelectedControl).Layout();
    // The two strokes form a tick. The short one falls and the long one rises, and their lower
    // ends meet about 5.5 units below the badge's centre, near x = -84.
    CreateMultiplayerUnlockCheckStroke(*badge, {-87, -2}, 10, -45);
    CreateMultiplayerUnlockCheckStroke(*badge, {-79, 1}, 18, 45);
    badgeText =
        CreateNoticeText(*badge, "BadgeText", {.size{174, 32}, .position{15, 0}}, 16, 20, true, Palette::Accent);
    title = CreateNoticeText(*card, "Title", {}, 30, 46, true, Palette::Paper);
    body = CreateNoticeText(*card, "Body", {}, 20, 25, false, Palette::PaperMuted);

    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshMultiplayerUnlockNoticeLabels(); });
    safeArea->resized.Connect(*this, [this] { FitMultiplayerUnlockNotice(); });
    // Both run once by hand, since the title and body were created without text or placement and
    // cannot wait for the first event.
    RefreshMultiplayerUnlockNoticeLabels();
    FitMultiplayerUnlockNotice();
}

void MultiplayerUnlockNotice::RefreshMultiplayerUnlockNoticeLabels() {
    badgeText->text = GameLocalization::Get("campaign.multiplayerUnlockBadge");
    title->text = GameLocalization::Get("menu.multiplayer");
    body->text = GameLocalization::Get("campaign.multiplayerUnlockBody");
}

void MultiplayerUnlockNotice::FitMultiplayerUnlockNotice() {
    const Vec2 room = safeArea->Size();
    // A square area counts as wide and gets the side-by-side card.
    const CardLayout& layout = room.x < room.y ? Stacked : SideBySide;
    const Vec2 fit = (room - Vec2::Splat(ScreenMargin)) / layout.size;
    // The card shrinks but never grows. An area of 500 by 900 takes the stacked card: 436 / 640 is
    // 0.68 and 836 / 500 is 1.67, so the scale is 0.68. At 1280 by 720 both ratios exceed 1 and it
    // stays 1. The lower bound keeps the scale positive when the area is smaller than the margin.
    const float scale = Clamp(std::min(fit.x, fit.y), 0.01f, 1);
    const auto place = [&](UiRect& rect, Vec2 position, float ownScale = 1) {
        rect.SetAnchoredPosition(position * scale).Object().SetLocalScale(ownScale * scale);
    };

    // The card is resized, not scaled, because its local scale belongs to the tween in Play. The
    // children therefore have to be scaled one by one.
    card->SetSizeDelta(layout.size * scale);
    place(*emblem, layout.emblem, layout.emblemScale);
    place(*badge, layout.badge);
    // The text box keeps its full size and is scaled as a whole, so the automatic font size is
    // found in the same box at any scale.
    place(title->Layout().SetSizeDelta(layout.titleSize), layout.title);
    place(body->Layout().SetSizeDelta(layout.bodySize), layout.body);
    title->style.alignment = body->style.alignment = layout.alignment;
}

Tween MultiplayerUnlockNotice::Play() {
    constexpr float Enter = MultiplayerUnlockNoticeEnterDuration, Exit = MultiplayerUnlockNoticeExitDuration;
    // The starting values are set at once, so the card is invisible before the tween's first step
    // and a replay does not begin from the values the exit left behind.
    group->alpha = 0;
    card->SetAnchoredPosition({0, -18}).Object().SetLocalScale(0.96f);
    // Append waits for what came before and Join runs beside it, so the whole lasts the enter,
    // hold and exit durations added up. The card rises throughout: from -18 to its place, then on
    // to 12 while it fades. Unscaled time keeps it moving when the game's time is slowed or
    // stopped.
    return Tween::Sequence()
        .Append(TweenAlpha(*group, 1, Enter))
        .Join(TweenAnchoredPosition(*card, {}, Enter).Eased(Ease::OutCubic))
        .Join(TweenScale(card->Object(), 1, Enter).Eased(Ease::OutCubic))
        .AppendInterval(MultiplayerUnlockNoticeHoldDuration)
        .Append(TweenAlpha(*group, 0, Exit).Eased(Ease::InQuad))
        .Join(TweenAnchoredPosition(*card, {0, 12}, Exit).Eased(Ease::InCubic))
        .Join(TweenScale(card->Object(), 0.98f, Exit).Eased(Ease::InQuad))
        .Unscaled()
        .OwnedBy(this);
}

} // namespace Wexmoral::UI
