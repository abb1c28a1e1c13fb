/*
 * Builds one seat's card and keeps it in step with the seat's state. Create works out the metrics,
 * then adds the waiting layer and the details layer, with the selectors in an options layer inside
 * the details. Refresh compares the new owner, readiness and colour with the stored ones and
 * starts tweens just for what differs. Clicks change nothing here: they leave as signals with the
 * owner's number, and the card shows the result at the next Refresh. Sizes are worked out in
 * layout units and multiplied by the unit when a widget is placed.
 */
#include "ui/menus/selection/ready_card.h"

#include "core/appearance/local_player_appearance.h"
#include "core/appearance/player_cosmetic_config.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"
#include "ui/menus/faces/face_choices.h"
#include "ui/menus/selection/local_ready_button.h"
#include "ui/menus/selection/player_silhouette.h"
#include "ui/menus/selection/ready_gun_preview.h"
#include "ui/menus/selection/ready_room_seats.h"

namespace Wexmoral::UI {
namespace {

using namespace Core;
using GameLocalization::Get;

// Lengths are in the card's layout units.
constexpr float Padding = 8;
constexpr float RowHeight = 48;
constexpr float CompactBelowHeight = 270;
constexpr float ReadyPreviewY = 16, ReadyPreviewScale = 1.15f;
constexpr float DetailsRise = 8;
constexpr float NudgeDistance = 4;
constexpr std::string_view JoinHintSize = "<size=60%>";

CanvasGroup& CreateLayer(Widgets::Parent parent, std::string name) {
    return Widgets::CreateStretched(parent, std::move(name)).Add<CanvasGroup>();
}

} // namespace

struct ReadyCard::Metrics {
    // A desktop panel of 410 x 480 gives a width of 394, a height capped at 450, a top of 225 and
    // a preview of 150. On touch, a height of 300 leaves the preview 70, and one of 220 makes the
    // card compact, with a preview of 48.
    Metrics(Vec2 panelSize, bool touch) : width(panelSize.x - 2 * Padding) {
        const float height = std::min(touch ? 350.0f : 450.0f, panelSize.y - 2 * Padding);
        top = height / 2;
        compact = touch && height < CompactBelowHeight;
        previewHeight = compact ? 48 : Clamp(height - 230, 32, touch ? 100 : 150);
    }

    float width;
    float top;
    /// Too low for the gun to stand under the texts: it stands beside them.
    bool compact;
    float previewHeight;
};

ReadyCard& ReadyCard::Create(UiRect& panel, const CampaignSelectionCatalog& catalog, bool touch, float unit) {
    Image& surface = panel.Add<Image>();
    UiMotion::ApplySurfaceTheme(surface);
    surface.raycastTarget = false;

    ReadyCard& card = panel.Add<ReadyCard>();
    card.touch = touch;
    card.unit = unit;
    // The panel's size is in canvas units, so dividing by the unit brings it into the layout units
    // that Scaled multiplies back.
    const Metrics metrics(panel.Size() / unit, touch);
    card.statusLine =
        Widgets::CreateImage(card, "StatusLine", card.Scaled({.size{metrics.width, 3}, .position{0, metrics.top + 2}}));
    card.BuildWaiting(metrics);
    // Both layers must exist before the three builders below, which put their widgets into them.
    card.details = CreateLayer(card, "Details");
    card.options = CreateLayer(*card.details, "Options");
    card.BuildHeading(metrics);
    card.BuildPreview(metrics, catalog);
    card.BuildControls(metrics);
    return card;
}

void ReadyCard::BuildWaiting(const Metrics& metrics) {
    waiting = CreateLayer(*this, "Waiting");
    waiting->SetInput(false);
    Widgets::CreateIcon(*waiting, "PlayerSilhouette",
                        Scaled({.size = touch ? Vec2{70, 105} : Vec2{82, 123}, .position{0, 30}}),
                        PlayerSilhouetteSprite(), Palette::PaperMuted.WithAlpha(0.16f));
    // A new player reads how to take the seat under what it waits for, in the same label and its fit.
    CreateText(*waiting, "WaitingPlayer", {.size{metrics.width, 64}, .position{0, -76}}, touch ? 16 : 24,
               Palette::PaperMuted)
        .text = fmt::format("{}\n{}{}</size>", Get("selection.waitingPlayer"), JoinHintSize,
                            Get(touch ? "selection.joinTouch" : "selection.joinDesktop"));
}

void ReadyCard::BuildHeading(const Metrics& metrics) {
    const auto create = [this](Placement label, float labelSize, Placement hintPlace, float hintSize) {
        playerLabel = CreateText(*details, "PlayerLabel", label, labelSize);
        hint = CreateText(*details, "InputHint", hintPlace, hintSize, Palette::PaperMuted);
    };
    const float w = metrics.width, top = metrics.top;
    // The compact heading keeps to the left and ends 0.04 of the width past the centre; the gun's
    // room starts at 0.08.
    if (metrics.compact) {
        create({.size{0.5f * w, 28}, .position{-0.25f * w, top - 12}}, 16,
               {.size{0.54f * w, 48}, .position{-0.23f * w, top - 46}}, 10);
    } else if (touch) {
        create({.size{w, 28}, .position{0, top - 12}}, 16, {.size{w, 32}, .position{0, top - 42}}, 11);
    } else {
        create({.size{w, 40}, .position{0, top - 18}}, 24, {.size{w, 48}, .position{0, top - 61}}, 14);
    }
}

void ReadyCard::BuildPreview(const Metrics& metrics, const CampaignSelectionCatalog& catalog) {
    const float above = metrics.compact ? 12 : touch ? 66 : 96;
    const Vec2 room{metrics.compact ? 0.42f * metrics.width : metrics.width - 12, metrics.previewHeight};
    // Measured from the top edge down to the middle of the room: on a desktop card with a top of
    // 225, 225 - 96 - 75 puts the gun at 54.
    previewRestPosition = Vec2{metrics.compact ? 0.29f * metrics.width : 0, metrics.top - above - room.y / 2} * unit;
    preview = Widgets::CreateRect(*details, "GunPreview", {.size{}, .position = previewRestPosition});
    gun = ReadyGunPreview::Create(*preview, catalog, room * unit);
}

void ReadyCard::BuildControls(const Metrics& metrics) {
    // Takes the height of a row's centre above the card's bottom edge. With rows of 48, the
    // centres 24, 80 and 136 leave gaps of 8.
    const auto row = [&](float aboveBottom) {
        return Placement{.size{metrics.width, RowHeight}, .position{0, aboveBottom - metrics.top}};
    };
    colorSelector = CreateSelector("ColorSelector", AppearancePart::Color, row(136));
    colorSelector.value->text = Get("selection.appearanceColor");
    // The word makes room for the swatch under it.
    colorSelector.value->margin.bottom = 10 * unit;
    swatch = Widgets::CreateImage(*colorSelector.row, "ColorSwatch", Scaled({.size{20, 7}, .position{0, -12}}));
    faceSelector = CreateSelector("FaceSelector", AppearancePart::Face, row(80));
    readyButton = CreateButton(*details, "Ready", {}, row(24), ButtonTheme::Primary);
    // Needs an owner to dereference: Refresh keeps the details inactive, and this button with
    // them, while the seat has none.
    readyButton->clicked.Connect(*this, [this] { readyClicked.Emit(*owner); });
}

ReadyCard::Selector ReadyCard::CreateSelector(std::string name, AppearancePart part, Placement placement) {
    UiRect& row = Widgets::CreateRect(*options, std::move(name), Scaled(placement));
    const auto arrow = [&](std::string arrowName, std::string text, int direction) {
        // Puts the arrow flush with the row's end: in a row of 394 the centres are at -173 and
        // 173.
        const Vec2 position{direction * (placement.size.x - RowHeight) / 2, 0};
        LocalReadyButton& button = CreateButton(row, std::move(arrowName), std::move(text),
                                                {.size = Vec2::Splat(RowHeight), .position = position});
        button.clicked.Connect(*this, [this, part, direction] { appearanceStepped.Emit(*owner, part, direction); });
        return &button;
    };
    return {row, arrow("Previous", "<", -1), arrow("Next", ">", 1),
            CreateText(row, "Value", {.size{placement.size.x - 100, 46}}, touch ? 11 : 16)};
}

LocalReadyButton& ReadyCard::CreateButton(Widgets::Parent parent, std::string name, std::string text,
                                          Placement placement, ButtonTheme theme) {
    UiRect& rect = Widgets::CreateRect(parent, std::move(name), Scaled(placement));
    rect.Add<Image>();
    LocalReadyButton& button = rect.Add<LocalReadyButton>();
    button.navigation.mode = Navigation::Mode::None;
    CreateText(rect, "Label", {.size = placement.size}, touch ? 15 : 20).text = std::move(text);
    UiMotion::ApplyButtonTheme(button, theme == ButtonTheme::Primary);
    return button;
}

Label& ReadyCard::CreateText(Widgets::Parent parent, std::string name, Placement placement, float fontSize,
                             Color textColor) const {
    Label& label = Widgets::CreateText(parent, std::move(name), {}, Scaled(placement), fontSize, {.color = textColor});
    PortraitMenuLayout::Font(label, fontSize, unit);
    return label;
}

Placement ReadyCard::Scaled(Placement placement) const {
    return {placement.anchor, placement.size * unit, placement.position * unit};
}

void ReadyCard::Refresh(const ReadyRoomSeats& seats, std::optional<int> player) {
    // The owner is replaced first, because readiness and colour are looked up for the new one.
    const std::optional<int> previousOwner = std::exchange(owner, player);
    const bool wasReady = std::exchange(ready, owner && seats.IsReady(*owner));
    const Color previousColor =
        std::exchange(color, owner ? LocalPlayerAppearance::ColorFor(*owner) : Palette::PaperMuted);

    details->Object().SetActive(owner.has_value());
    // A ready player can't step the selectors, but the ready button sits outside this layer and
    // can still take readiness back.
    options->SetInput(!ready);
    if (owner) ShowPlayer(seats);
    // The page refreshes all its cards at each change, so an unaffected card must not restart its
    // tweens. An owner where there was none counts as a fresh claim.
    if (!initialized || owner != previousOwner || ready != wasReady) AnimateState(owner && !previousOwner);
    if (!initialized || color != previousColor) AnimateColor();
    // True on the first call alone: the tweens just started jump to their ends, so a new card
    // appears in its final state.
    if (!std::exchange(initialized, true)) CancelMotion();
}

void ReadyCard::ShowPlayer(const ReadyRoomSeats& seats) {
    const bool facesUnlocked = PlayerCosmeticConfig::IsFaceUnlocked();
    const PlayerFaceStyle face = LocalPlayerAppearance::FaceFor(*owner);
    playerLabel->text = fmt::format("P{}", *owner + 1);
    hint->text = HintText();
    gun->SetFace(face, *owner + 1);
    faceSelector.value->text = Get(facesUnlocked ? FaceChoices[FaceCardIndex(face)].labelKey : "selection.faceLocked");
    faceSelector.previous->interactable = faceSelector.next->interactable = facesUnlocked;
    Widgets::LabelOf(*readyButton).text = Get(ready ? "selection.cancelReady" : "selection.readyButton");
    for (auto* button : Object().GetAllInChildren<LocalReadyButton>())
        button->pressAfterFrame = seats.JoinedFrame(*owner);
}

std::string ReadyCard::HintText() const {
    if (ready) return Get("selection.ready");
    return touch ? Get("mobile.holdRelease")
                 : GameLocalization::Format("selection.boundControl", ReadyRoomSeats::ControlName(*owner));
}

void ReadyCard::AnimateState(bool justClaimed) {
    UiMotion::EnhanceButton(*readyButton).SetPersistentSelection(ready, color);
    // Stopped where it is, not completed, so the new tweens go on from what is on screen.
    stateTween.Kill();
    UiRect& detailsRect = *details->Object().Get<UiRect>();
    // A freshly claimed seat starts transparent and 8 units low, then rises as it fades in.
    if (justClaimed) {
        details->alpha = 0;
        detailsRect.SetAnchoredPosition({0, -DetailsRise * unit});
    }
    stateTween = Tween::Sequence().Unscaled().OwnedBy(this);
    // The parts are all inserted at 0 and run side by side. When ready, the options fade and the
    // gun moves to the middle, grown by 15 percent; otherwise it returns to the place BuildPreview
    // gave it.
    for (const Tween& part :
         {TweenAlpha(*waiting, owner ? 0 : 1, 0.16f), TweenAlpha(*details, owner ? 1 : 0, 0.22f),
          TweenAlpha(*options, ready ? 0 : 1, 0.18f), TweenAnchoredPosition(detailsRect, {}, 0.22f),
          TweenAnchoredPosition(*preview, ready ? Vec2{0, ReadyPreviewY * unit} : previewRestPosition, 0.24f),
          TweenScale(preview->Object(), ready ? ReadyPreviewScale : 1, 0.24f)})
        stateTween.Insert(0, part.Eased(Ease::OutCubic));
}

void ReadyCard::AnimateColor() {
    colorTween.Kill();
    // Starts from the gun's tint, which ApplyColor sets on each step, so a fade cut short
    // continues from the colour shown.
    colorTween = Tween::To([this] { return gun->Tint(); }, [this](Color value) { ApplyColor(value); }, color, 0.2f)
                     .Eased(Ease::OutSine)
                     .Unscaled()
                     .OwnedBy(this);
}

void ReadyCard::ApplyColor(Color value) {
    gun->SetTint(value);
    swatch->color = playerLabel->color = value;
    // An empty seat keeps the accent colour on its line, while the other parts fade to the muted
    // one.
    statusLine->color = owner ? value : Palette::Accent;
}

void ReadyCard::PlaySelectionFeedback(int direction) {
    if (ready) return;
    gun->Nudge(direction * NudgeDistance * unit);
}

void ReadyCard::CancelMotion() {
    // True completes a tween instead of stopping it midway, so that no half-faded layer remains.
    stateTween.Kill(true);
    colorTween.Kill(true);
    gun->CancelNudge();
}

} // namespace Wexmoral::UI
