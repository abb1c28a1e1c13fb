/*
 * Runs the full-screen menu in which the player picks a face: a gun preview, a grid of cards and a
 * confirm button. `Open` sets the content, lays it out, marks the given style and plays the
 * entrance. Clicks are only reported, through `picked` and `confirmed`, and the owner answers by
 * calling `Preview`, `PlayPick` or `PlayExit`. While the menu is open, `FitSafeArea`,
 * `UpdateReactions` and `UpdateFaces` keep the layout and the faces going.
 */
#include "ui/menus/faces/face_menu_view.h"

#include "engine/scene/time.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/safe_area_fitter.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::UI {
namespace {

using Core::PlayerFaceReaction;
using Core::PlayerFaceStyle;

/// Positions are from the content's centre.
struct Arrangement {
    // The size that the positions are designed for. `Layout` scales the content as a whole to fit
    // the screen, so these numbers never change with it.
    Vec2 size;
    Placement title;
    Placement description;
    // The size is the box that the gun's body is fitted into, not that of the whole preview.
    Placement gun;
    Vec2 previewLabel;
    Vec2 cards;
    Placement confirm;
};

constexpr Arrangement SideBySide{.size{1440, 800},
                                 .title{.size{1340, 76}, .position{0, 330}},
                                 .description{.size{1280, 58}, .position{0, 260}},
                                 .gun{.size{570, 310}, .position{-360, -10}},
                                 .previewLabel{-360, -250},
                                 .cards{350, -20},
                                 .confirm{.size{400, 64}, .position{350, -320}}};
constexpr Arrangement Stacked{.size{760, 1120},
                              .title{.size{700, 76}, .position{0, 500}},
                              .description{.size{690, 76}, .position{0, 420}},
                              .gun{.size{510, 280}, .position{0, 240}},
                              .previewLabel{0, 62},
                              .cards{0, -185},
                              .confirm{.size{600, 64}, .position{0, -480}}};

constexpr float StackBelowAspect = 1.12f;
// Taken off the whole width and height, so 24 is left on each side of the centred content.
constexpr float ScreenMargins = 48;
// The lower limit also keeps the scale above zero when the safe area is smaller than the margins.
constexpr float MinScale = 0.1f, MaxScale = 1.15f;
constexpr float RelayoutDistance = 1;

constexpr float TitleFontSize = 42, DescriptionFontSize = 23, CaptionFontSize = 27, CardFontSize = 26;
constexpr float SmallestFontSize = 14;
constexpr Vec2 PreviewLabelSize{640, 48}, CardAreaSize{640, 400};
constexpr Insets ConfirmPadding{20, 5, 20, 5};

constexpr std::size_t Columns = 3;
// The pitch is negative downwards because y grows upwards. Three cards with their gaps are 630
// wide and two rows are 376 high, which fits into the card area.
constexpr Vec2 CardSize{190, 176}, FirstCard{-220, 100}, CardPitch{220, -200};
constexpr Placement CardIcon{.size{148, 56}, .position{0, 23}};
constexpr Placement CardPlate{.size{156, 84}, .position = CardIcon.position};
constexpr Placement CardRule{.size{68, 3}, .position{0, 24}};
constexpr Placement CardLabel{.size{160, 40}, .position{0, -53}};
constexpr float CardFaceUnits = 180;
// Gives seeds from 31 to 716, one for each card and none equal to the preview's 701, so that the
// faces need not move in step.
constexpr int FirstCardSeed = 31, CardSeedStep = 137;

struct Slide {
    Vec2 offset;
    float duration;
    float delay = 0;
};
constexpr Slide Entrance{{0, -18}, 0.28f}, Exit{{0, -12}, 0.18f};
constexpr Slide TitleIntro{{0, -8}, 0.24f}, DescriptionIntro{{0, -6}, 0.28f}, PreviewLabelPop{{0, -4}, 0.18f};
constexpr Slide CardIntro{{0, -12}, 0.2f, 0.04f}, ConfirmIntro{{0, -10}, 0.22f, 0.14f};
constexpr float CardStagger = 0.026f;
constexpr float HiddenScale = 0.985f;

// Times count from the start of the cycle. The table below must be in rising order, since
// `UpdateReactions` stops at the first entry that is not yet due, and must end before the cycle
// does.
struct TimedReaction {
    PlayerFaceReaction reaction;
    float time;
};
constexpr TimedReaction PreviewCycle[] = {{PlayerFaceReaction::Fired, 1.2f},
                                          {PlayerFaceReaction::Hit, 2.3f},
                                          {PlayerFaceReaction::Clash, 4.1f},
                                          {PlayerFaceReaction::Hurt, 5.9f}};
constexpr float PreviewCycleDuration = 7.8f;

Label& Shrinking(Label& label) {
    // Replaces the range that `Widgets::CreateText` has set. A title of 42 would stop shrinking at
    // 23.1 there, but may go down to 14 here, which leaves room for longer translations.
    label.style.FitBetween(SmallestFontSize, label.style.size);
    return label;
}

Label& CreateText(UiRect& parent, std::string name, float fontSize, Color color = Palette::Paper) {
    return Shrinking(Widgets::CreateText(parent, std::move(name), "", {}, fontSize, {.bold = true, .color = color}));
}

/// Ends the text's motion first, which would otherwise take it back to its old place.
void PlaceText(Label& text, const Placement& placement) {
    UiMotion::Kill(&text, true);
    text.Layout().Place(placement.position, placement.size);
}

} // namespace

// The nested rects keep the transforms apart: `motionRoot` is moved and scaled by the entrance and
// the exit, while `content` inside it holds the scale that fits the screen. Texts start empty and
// are filled in by `RefreshLocalizedContent`.
FaceMenuView::FaceMenuView(SceneObject& host)
    : rootGroup(Widgets::CreateBackdrop(host, "PlayerFaceOverlay", Palette::Backdrop).Layout().Add<CanvasGroup>()),
      safeRoot(Widgets::CreateSafeArea(*rootGroup, "FaceSafeArea")),
      motionRoot(Widgets::CreateRect(*safeRoot, "FaceMotion", {})),
      content(Widgets::CreateRect(*motionRoot, "FaceContent", {})),
      title(CreateText(*content, "FaceTitle", TitleFontSize)),
      description(CreateText(*content, "FaceDescription", DescriptionFontSize, Palette::PaperMuted)),
      gun(*content),
      previewLabel(CreateText(*content, "FacePreviewLabel", CaptionFontSize, Palette::Accent)),
      cardRoot(Widgets::CreateRect(*content, "FaceCards", {.size = CardAreaSize})) {
    for (std::size_t i = 0; i < cards.size(); ++i) BuildCard(i);

    confirmButton = Widgets::CreateButton(*content, "FaceConfirm", "", {}, CaptionFontSize, ButtonTheme::Primary);
    Shrinking(Widgets::LabelOf(*confirmButton)).Layout().Stretch(ConfirmPadding);
    confirmButton->clicked.Connect(*this, [this] { confirmed.Emit(); });

    // Reads the button of every card as well as the confirm button, so it comes after all of them
    // are built.
    ConfigureNavigation();
    GameLocalization::LanguageChanged().Connect(*this, [this] { RefreshLocalizedContent(); });
    Hide();
}

void FaceMenuView::BuildCard(std::size_t index) {
    const FaceChoice& choice = FaceChoices[index];
    const std::size_t line = index / Columns;
    const Vec2 cell{static_cast<float>(index % Columns), static_cast<float>(line)};
    Button& button = Widgets::CreateButton(*cardRoot, choice.cardName, "",
                                           {.size = CardSize, .position = FirstCard + cell * CardPitch}, CardFontSize);
    PlaceText(Shrinking(Widgets::LabelOf(button)), CardLabel);
    button.clicked.Connect(*this, [this, style = choice.style] { picked.Emit(style); });

    if (choice.style == PlayerFaceStyle::None) {
        Widgets::CreateImage(button, "NoFaceRule", CardRule, Palette::PaperMuted);
    } else {
        // Mouths and brows are dark ink, made for the gun's bright slide. They would vanish on the card.
        Widgets::CreatePanel(button, "FacePlate", CardPlate, Palette::PaperMuted);
    }
    // Made after the plate, so that it lies in front of it. The None card gets an icon too, which
    // `AnimatedFace::Reset` keeps hidden.
    Image& icon = Widgets::CreateIcon(button, "FaceIcon", CardIcon, nullptr);
    cards[index] = {button, AnimatedFace(icon, FirstCardSeed + CardSeedStep * static_cast<int>(index))};
}

/// Rows wrap, and both ends of a column lead to the confirm button.
void FaceMenuView::ConfigureNavigation() {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Index of the first card in this row. For card 3 it is 3, so left goes to 3 + 5 % 3 = 5
        // and right to 3 + 4 % 3 = 4.
        const std::size_t first = i - i % Columns;
        const bool onTop = first == 0;
        // This holds for exactly two full rows. With any other number of cards, the steps by
        // `Columns` would need bounds of their own.
        cards[i].button->navigation = {.mode = Navigation::Mode::Explicit,
                                       .up = onTop ? confirmButton : cards[i - Columns].button,
                                       .down = onTop ? cards[i + Columns].button : confirmButton,
                                       .left = cards[first + (i + Columns - 1) % Columns].button,
                                       .right = cards[first + (i + 1) % Columns].button};
    }
    // Up leads to the middle of the bottom row and down to the middle of the top one, while left
    // and right lead to the ends of the bottom row.
    confirmButton->navigation = {.mode = Navigation::Mode::Explicit,
                                 .up = cards[Columns + 1].button,
                                 .down = cards[1].button,
                                 .left = cards[Columns].button,
                                 .right = cards.back().button};
}

void FaceMenuView::Open(PlayerFaceStyle style, SpritePtr body, SpritePtr grip, bool reward, Tween::Callback onEntered) {
    // Set before `Preview`, which refreshes the texts that depend on it.
    isReward = reward;
    // Comes before `Layout`, which measures the body sprite to scale the gun.
    gun.SetSprites(std::move(body), std::move(grip));
    Overlay().SetActive(true);
    Overlay().SetAsLastSibling();
    SetInteractable(false);

    // The order matters from here on. The safe area can only be fitted once the overlay is active
    // and laid out, and `Layout` reads its size. The entrance comes last because `Layout` ends the
    // motions of the texts and the gun.
    UiEvents::ForceLayout();
    safeRoot->Object().Get<SafeAreaFitter>()->RefreshNow();
    Layout();
    Preview(style);
    PlayEntrance(std::move(onEntered));
}

void FaceMenuView::PlayEntrance(Tween::Callback onEntered) {
    SceneObject& moving = motionRoot->Object();
    UiMotion::ShowPanel(moving, UiMotion::EnsureCanvasGroup(moving), *motionRoot, {}, Entrance.offset, this, {},
                        Entrance.duration, HiddenScale)
        .OnKill(std::move(onEntered));
    UiMotion::ShowText(*title, TitleIntro.offset, TitleIntro.duration);
    UiMotion::ShowText(*description, DescriptionIntro.offset, DescriptionIntro.duration);
    gun.PlayIntro();

    // The cards start one after another, the last at 0.04 + 5 * 0.026 = 0.17. The confirm button
    // starts at 0.14 and so overlaps with them.
    float delay = CardIntro.delay;
    for (const Card& card : cards) {
        UiMotion::PlayButtonIntro(*card.button, delay, CardIntro.offset, CardIntro.duration);
        delay += CardStagger;
    }
    UiMotion::PlayButtonIntro(*confirmButton, ConfirmIntro.delay, ConfirmIntro.offset, ConfirmIntro.duration);
}

// Writes the end state of the entrance directly: fully opaque, taking input, centred and at full
// scale.
void FaceMenuView::Settle() {
    CanvasGroup& group = UiMotion::EnsureCanvasGroup(motionRoot->Object());
    group.alpha = 1;
    group.SetInput(true);
    motionRoot->SetAnchoredPosition({}).Object().SetLocalScale(1);
}

void FaceMenuView::PlayExit(Tween::Callback onGone) {
    // Puts the gun's face and the chosen card's face back to rest, so that the panel does not
    // leave in the middle of a reaction.
    RestartReactions();
    SetInteractable(false);
    SceneObject& moving = motionRoot->Object();
    UiMotion::HidePanel(moving, UiMotion::EnsureCanvasGroup(moving), *motionRoot, {}, Exit.offset, this,
                        std::move(onGone), Exit.duration, HiddenScale);
}

void FaceMenuView::Hide() {
    // Ends the panel's motion, which is owned by this view. The gun and the texts have motions of
    // their own, which are ended one by one below.
    UiMotion::Kill(this);
    gun.StopMotion();
    for (const Label* text : {title, description, previewLabel}) UiMotion::Kill(text, true);
    motionRoot->Object().SetActive(false);
    Overlay().SetActive(false);
}

void FaceMenuView::FitSafeArea() {
    // Cheap enough to call often: a change of less than one unit is ignored, and `Layout` records
    // the size to compare with next time.
    if (Distance(safeRoot->Size(), lastLayoutSize) < RelayoutDistance) return;
    Layout();
    RestartFaces();
}

void FaceMenuView::Layout() {
    const Vec2 area = lastLayoutSize = safeRoot->Size();
    // An area of 1200 by 800 is not below 1.12 * 800 = 896 in width, so it is laid out side by
    // side with a scale of min(1152 / 1440, 752 / 800) = 0.8. At 1920 by 1080 the fit would be
    // 1.29 and is held at 1.15.
    const Arrangement& places = area.x < StackBelowAspect * area.y ? Stacked : SideBySide;
    const float fit = std::min((area.x - ScreenMargins) / places.size.x, (area.y - ScreenMargins) / places.size.y);
    content->SetSizeDelta(places.size).Object().SetLocalScale(Clamp(fit, MinScale, MaxScale));

    PlaceText(*title, places.title);
    PlaceText(*description, places.description);
    gun.Place(places.gun.position, places.gun.size);
    PlaceText(*previewLabel, {.size = PreviewLabelSize, .position = places.previewLabel});
    // The cards lie relative to this rect, so the grid moves as one and keeps its spacing in both
    // arrangements.
    cardRoot->SetAnchoredPosition(places.cards);
    confirmButton->Layout().SetSizeDelta(places.confirm.size);
    // The button's motion holds its resting position, so the place is set through it and not on
    // the rect.
    UiMotion::EnhanceButton(*confirmButton).SetRestingPosition(places.confirm.position);
}

// Runs on a change of language as well as from `Preview`. It touches only texts, so the faces
// carry on undisturbed.
void FaceMenuView::RefreshLocalizedContent() {
    using GameLocalization::Get;
    title->text = Get(isReward ? "face.rewardTitle" : "face.title");
    description->text = Get("face.description");
    previewLabel->text = Get(FaceChoices[FaceCardIndex(previewStyle)].labelKey);
    for (std::size_t i = 0; i < cards.size(); ++i)
        Widgets::LabelOf(*cards[i].button).text = Get(FaceChoices[i].labelKey);
    Widgets::LabelOf(*confirmButton).text = Get(isReward ? "campaign.continue" : "face.confirm");
}

// Marks one card and shows its style on the gun, without the motion of a pick. The style must be
// one of `FaceChoices`, because its index is used unchecked for the caption and for the card.
void FaceMenuView::Preview(PlayerFaceStyle style) {
    // Stored first, since both calls at the end read it.
    previewStyle = style;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool marked = FaceChoices[i].style == style;
        UiButtonMotion& motion = UiMotion::EnhanceButton(*cards[i].button);
        motion.SetBaseColors(marked ? Palette::SelectedControl : Palette::Control, Palette::Paper);
        motion.SetPersistentSelection(marked);
    }
    RefreshLocalizedContent();
    RestartFaces();
}

void FaceMenuView::PlayPick() {
    gun.PlayPick();
    UiMotion::ShowText(*previewLabel, PreviewLabelPop.offset, PreviewLabelPop.duration);
}

void FaceMenuView::RestartFaces() {
    // Every card is reset, so that the one chosen before does not go on with a reaction.
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i].face.Reset(FaceChoices[i].style);
    RestartReactions();
}

// The gun and the chosen card are reset together with the clock, which keeps their reactions in
// step.
void FaceMenuView::RestartReactions() {
    cycleStartedAt = Time::UnscaledNow();
    nextReaction = 0;
    gun.Face().Reset(previewStyle);
    cards[FaceCardIndex(previewStyle)].face.Reset(previewStyle);
}

void FaceMenuView::UpdateReactions() {
    if (previewStyle == PlayerFaceStyle::None) return;
    // The new cycle starts from now and not from the planned end, so a long pause does not make up
    // for the cycles it missed.
    if (Time::UnscaledSince(cycleStartedAt) >= PreviewCycleDuration) RestartReactions();

    // The index is kept between calls, so each reaction is sent once in a cycle. After a slow
    // frame several may be due: going from 1.0 to 2.5 sends both Fired and Hit.
    for (; nextReaction < std::size(PreviewCycle); ++nextReaction) {
        const auto [reaction, time] = PreviewCycle[nextReaction];
        if (Time::UnscaledSince(cycleStartedAt) < time) break;
        // Passes the planned time, not the present one, so that a reaction noticed late is already
        // as far along as it should be.
        gun.Face().React(reaction, cycleStartedAt + time);
        cards[FaceCardIndex(previewStyle)].face.React(reaction, cycleStartedAt + time);
    }
}

void FaceMenuView::UpdateFaces() {
    gun.Update();
    // The cards have a fixed size and so a fixed scale of movement, while the gun uses the one
    // worked out in its `Place`.
    for (Card& card : cards) card.face.Update(CardFaceUnits);
}

} // namespace Wexmoral::UI
