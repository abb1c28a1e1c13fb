/*
 * Shows three upgrade cards and reports the one taken. `Create` builds the views once, hidden;
 * `Show` stores the stage and the offers, fills the texts, lays out, opens and animates. A click
 * goes to `SelectChoice`, which locks the cards and calls `selectAction` but leaves the picker
 * open, so closing it is up to the caller. `RefreshLanguage` writes the texts from the stored
 * stage and offers, so a language change needs no new `Show`. The desktop and portrait layouts
 * place the same views from separate tables, and `OnUpdate` lays out again when the safe area's
 * size changes.
 */
#include "campaign/screens/roguelike_upgrade_ui.h"

#include <cmath>

#include <fmt/core.h>

#include "core/progress/attachment_catalogue.h"
#include "core/session/gameplay_audio_requests.h"
#include "engine/platform/screen.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/portrait_menu_layout.h"

namespace Wexmoral::TwoD {
namespace {

using namespace UI;
namespace Run = Core::RoguelikeRunConfig;
namespace Phone = PortraitMenuLayout;
using Kind = Core::RoguelikeUpgradeKind;
using Slot = Core::CampaignAttachmentSlot;
using Type = Core::CampaignAttachmentType;

// On a desktop a text may shrink to 65% of its designed size but not below 12: the title goes from
// 36 down to 23.4, while a 15 unit text would reach 9.75 and so stops at 12.
constexpr float TextShrink = 0.65f;
constexpr float SmallestText = 12;

// One text's place and look, for either layout. The position counts from the anchor with y
// pointing up, so texts hung from the top have a negative y and those standing on the bottom a
// positive one.
struct TextSpec {
    UI::Placement placement;
    float fontSize;
    bool bold;
    Vec2 alignment = Align::Center;
};

/// The desktop layout, in the in-arena canvas's reference units. The title, the prompt and the cards are designed by
/// their centres, which lie this far below the surface's top; here they hang from their top edges.
constexpr Vec2 SurfaceSize{1480, 720};
// A title 56 high with its centre 48 down gives -48 + 28 = -20, so it runs from 20 to 76 below the
// top. The cards give -348 + 195 = -153 and end at 543, which leaves 177 of the surface's 720 for
// the build line and the abandon button.
constexpr float TopOf(float centreDepth, float height) {
    return -centreDepth + height / 2;
}
constexpr UI::Placement TopRule{Align::Top, {1400, 5}, {0, -18}};
constexpr TextSpec Title{{Align::Top, {740, 56}, {0, TopOf(48, 56)}}, 36, true};
constexpr TextSpec Prompt{{Align::Top, {800, 32}, {0, TopOf(98, 32)}}, 17, false};
constexpr Vec2 ChoiceSize{410, 390};
constexpr float ChoiceTop = TopOf(348, ChoiceSize.y);
// The cards are 410 wide and 450 apart, so 40 stays clear between them. The outer edges lie 450 +
// 205 = 655 from the middle, inside the surface's 740.
constexpr std::array<Vec2, RoguelikeUpgradeUi2D::ChoiceCount> ChoicePositions{
    {{-450, ChoiceTop}, {0, ChoiceTop}, {450, ChoiceTop}}};
constexpr float ChoiceLabelSize = 20;
constexpr TextSpec CurrentBuild{{Align::Bottom, {1180, 58}, {0, 28}}, 18, true};
constexpr Vec2 AbandonSize{190, 44};
constexpr Vec2 AbandonPosition{34, 28};
constexpr float AbandonFontSize = 17;

// Inside a card, from its top left corner.
constexpr UI::Placement ChoiceAccent{Align::TopLeft, {8, 342}, {18, -24}};
constexpr TextSpec Category{{Align::TopLeft, {338, 30}, {42, -30}}, 15, true, Align::Left};
constexpr TextSpec ChoiceTitle{{Align::TopLeft, {338, 76}, {42, -78}}, 29, true, Align::TopLeft};
// Ends at 174 + 154 = 328 from the card's top, while the rank starts at 390 - 28 - 30 = 332. Only
// 4 units separate them, so a taller description needs a taller card.
constexpr TextSpec Description{{Align::TopLeft, {338, 154}, {42, -174}}, 18, false, Align::TopLeft};
constexpr TextSpec Rank{{Align::BottomLeft, {338, 30}, {42, 28}}, 15, true, Align::Left};

/// On a phone the cards stand one above the other; in units of a screen 390 wide.
namespace Portrait {
// Used twice on each side: between the safe area and the surface, and again between the surface
// and the cards.
constexpr float Margin = 12;
constexpr float RuleInset = 8;
constexpr TextSpec Title{{Align::Top, {330, 36}, {0, -22}}, 24, true};
constexpr TextSpec Prompt{{Align::Top, {342, 20}, {0, -62}}, 12, false};
constexpr float FirstChoiceTop = 100;
constexpr float ChoiceHeight = 142;
constexpr float ChoiceGap = 10;
constexpr UI::Placement ChoiceAccent{Align::TopLeft, {4, 118}, {12, -12}};
constexpr TextSpec Category{{Align::TopLeft, {280, 18}, {26, -12}}, 11, true, Align::Left};
constexpr TextSpec ChoiceTitle{{Align::TopLeft, {280, 28}, {26, -31}}, 19, true, Align::TopLeft};
// As tight as on the desktop: this box ends at 62 + 52 = 114, and the rank starts at 142 - 8 - 18
// = 116.
constexpr TextSpec Description{{Align::TopLeft, {280, 52}, {26, -62}}, 12.5f, false, Align::TopLeft};
constexpr TextSpec Rank{{Align::BottomLeft, {280, 18}, {26, 8}}, 11, true, Align::Left};
/// A card's texts widen with a wider screen, keeping this much clear on their right.
constexpr float CardTextRightInset = 36;
// Stands above the abandon button, whose top is 18 + 44 = 62 from the bottom. This line takes 72
// to 112, and `FooterHeight` leaves 14 more below the last card, so the three values have to
// change together.
constexpr TextSpec CurrentBuild{{Align::Bottom, {334, 40}, {0, 72}}, 11.5f, true};
constexpr Vec2 AbandonSize{170, 44};
constexpr Vec2 AbandonPosition{16, 18};
constexpr float AbandonFontSize = 14;
/// Under the last card: the build line, the abandon button and a gap above them.
constexpr float FooterHeight = 126;
/// The column from the title to the abandon button. A screen shorter than this, for its width, shrinks the whole.
constexpr int Cards = RoguelikeUpgradeUi2D::ChoiceCount;
// With three cards this is 24 + 100 + 426 + 20 + 126 = 696.
constexpr float ColumnHeight =
    2 * Margin + FirstChoiceTop + Cards * ChoiceHeight + (Cards - 1) * ChoiceGap + FooterHeight;
} // namespace Portrait

/// The face and sizes of a text on a PC, which a phone layout replaces.
void UseDesktopFont(Label& label, const TextSpec& spec) {
    label.style.font = nullptr;
    label.style.size = spec.fontSize;
    label.style.FitBetween(std::max(SmallestText, TextShrink * spec.fontSize), spec.fontSize);
}

// The text starts empty: `RefreshLanguage` fills it, so no language is fixed while building.
Label& CreateLabel(UI::Widgets::Parent parent, std::string name, const TextSpec& spec, Color color = Palette::Paper) {
    Label& label = Widgets::CreateText(parent, std::move(name), "", spec.placement, spec.fontSize,
                                       {.bold = spec.bold, .alignment = spec.alignment, .color = color});
    UseDesktopFont(label, spec);
    return label;
}

// Sets the font again as well as the place, because the same label may last have been laid out for
// a phone.
void PlaceDesktop(Label& label, const TextSpec& spec) {
    Phone::Place(label.Layout(), spec.placement.anchor, spec.placement.position, spec.placement.size, 1);
    UseDesktopFont(label, spec);
}

// `unit` scales the box and the font size alike, so a text keeps its proportion to its box on any
// phone.
void PlacePortrait(Label& label, const TextSpec& spec, float unit) {
    Phone::Place(label.Layout(), spec.placement.anchor, spec.placement.position, spec.placement.size, unit);
    Phone::Font(label, spec.fontSize, unit, spec.bold);
}

std::string SlotName(Slot slot) {
    switch (slot) {
        case Slot::Underbarrel: return GameLocalization::Get("rogue.slot.underbarrel");
        case Slot::Magazine: return GameLocalization::Get("rogue.slot.magazine");
        default: return GameLocalization::Get("rogue.slot.module");
    }
}

std::string AttachmentName(Type type) {
    switch (type) {
        case Type::TripleShot: return GameLocalization::Get("attachment.tripleShot");
        case Type::Shotgun: return GameLocalization::Get("attachment.shotgun");
        case Type::RapidFire: return GameLocalization::Get("attachment.rapidFire");
        case Type::Laser: return GameLocalization::Get("attachment.laser");
        case Type::Bayonet: return GameLocalization::Get("attachment.bayonet");
        case Type::Repulsor: return GameLocalization::Get("attachment.repulsor");
        case Type::Echo: return GameLocalization::Get("attachment.echo");
        case Type::Traction: return GameLocalization::Get("attachment.traction");
        case Type::HeavyCore: return GameLocalization::Get("attachment.heavyCore");
        case Type::Afterburn: return GameLocalization::Get("attachment.afterburn");
        case Type::Fragmentation: return GameLocalization::Get("attachment.fragmentation");
        case Type::Ricochet: return GameLocalization::Get("attachment.ricochet");
        case Type::AdvancedShield: return GameLocalization::Get("attachment.advancedShield");
        // A type without a translation shows its code name instead of a blank title.
        default: return std::string(Core::NameOf(type));
    }
}

// Holds localization keys, not texts, so the lookup happens at each refresh and follows the
// language.
struct StatText {
    const char* title;
    const char* description;
};

StatText StatTextOf(Kind kind) {
    switch (kind) {
        case Kind::Caliber: return {"rogue.upgrade.caliber", "rogue.upgrade.caliberDesc"};
        case Kind::Cycle: return {"rogue.upgrade.cycle", "rogue.upgrade.cycleDesc"};
        case Kind::Velocity: return {"rogue.upgrade.velocity", "rogue.upgrade.velocityDesc"};
        case Kind::RecoilDrive: return {"rogue.upgrade.recoil", "rogue.upgrade.recoilDesc"};
        case Kind::Armor: return {"rogue.upgrade.armor", "rogue.upgrade.armorDesc"};
        case Kind::ShieldRecovery: return {"rogue.upgrade.shieldRecovery", "rogue.upgrade.shieldRecoveryDesc"};
        case Kind::ProjectileScale: return {"rogue.upgrade.projectileScale", "rogue.upgrade.projectileScaleDesc"};
        // `Kind::Attachment` would land here too and read as ricochet chance, so `RefreshChoice`
        // separates attachments before it asks.
        default: return {"rogue.upgrade.ricochetChance", "rogue.upgrade.ricochetChanceDesc"};
    }
}

/// A percentage as the build line shows it: whole, halves to even, never below 0.
int Percent(float fraction) {
    return std::max(static_cast<int>(std::nearbyint(fraction * 100)), 0);
}

} // namespace

RoguelikeUpgradeUi2D& RoguelikeUpgradeUi2D::Create(UiRect& safeAreaRoot, SelectAction onSelected,
                                                   std::function<void()> onAbandon) {
    auto& picker = Widgets::CreateStretched(safeAreaRoot, "RoguelikeUpgradeOverlay").Add<RoguelikeUpgradeUi2D>();
    picker.selectAction = std::move(onSelected);
    picker.abandonAction = std::move(onAbandon);
    picker.Build();
    return picker;
}

void RoguelikeUpgradeUi2D::Build() {
    // Has to come first: `panel` and `accent`, which the lines below use, belong to the base card.
    BuildCard("UpgradeSurface");
    accent->Object().SetName("TopRule");
    titleText = CreateLabel(*panel, "Title", Title);
    promptText = CreateLabel(*panel, "Prompt", Prompt, Palette::PaperMuted);
    promptText->style.wrap = false; // a prompt shrinks rather than wraps
    for (int index = 0; index < ChoiceCount; ++index) choiceViews[index] = BuildChoice(index);
    buildText = CreateLabel(*panel, "CurrentBuild", CurrentBuild, Palette::PaperMuted);
    abandonButton = AddButton("AbandonRun", [this] {
        if (abandonAction) abandonAction();
    });
    CloseImmediately();
    ApplyLayout();
}

// The index is captured by value, so each button keeps its own; the object names count from 1. The
// image and the texts are children of the button, which lets `RefreshLanguage` hide a whole card
// by deactivating its button.
RoguelikeUpgradeUi2D::ChoiceView RoguelikeUpgradeUi2D::BuildChoice(int index) {
    Button& button = AddButton(fmt::format("Choice_{}", index + 1), [this, index] { SelectChoice(index); });
    return {.button = button,
            .accent = Widgets::CreateImage(button, "Accent", ChoiceAccent, Palette::Accent),
            .category = CreateLabel(button, "Category", Category),
            .title = CreateLabel(button, "Title", ChoiceTitle),
            .description = CreateLabel(button, "Description", Description),
            .rank = CreateLabel(button, "Rank", Rank)};
}

bool RoguelikeUpgradeUi2D::IsVisible() const {
    return Object().ActiveSelf();
}

void RoguelikeUpgradeUi2D::Show(int stage, std::vector<Choice> choices) {
    // A refused call changes nothing: the earlier offers, the stage and the picker's visibility
    // stay as they were.
    if (choices.size() != ChoiceCount) {
        return Log::Error("[RoguelikeUpgradeUi2D] Exactly three upgrade choices are required.");
    }
    shownStage = Clamp(stage, 1, Run::MaxStage);
    shownChoices = std::move(choices);
    // Cleared before the refresh, which derives each card's `interactable` from it; otherwise the
    // cards would stay locked after an earlier pick.
    selecting = false;
    RefreshLanguage();

    Object().SetAsLastSibling();
    // The layout comes before the motion, so the animations work on rects already placed for the
    // current screen.
    ApplyLayout();
    Open({.offset{0, -24}, .duration = 0.2f, .scale = 0.98f}, 0.22f);
    AnimateIn();
}

void RoguelikeUpgradeUi2D::AnimateIn() {
    UiMotion::Reveal(titleText->Layout(), 0, {0, -12}, 0.18f);
    UiMotion::Reveal(promptText->Layout(), 0.025f, {0, -10}, 0.16f);
    // The cards start one after another, at 0.025, 0.05 and 0.075 seconds.
    for (int index = 0; index < ChoiceCount; ++index) {
        UiMotion::PlayButtonIntro(*choiceViews[index].button, 0.025f + 0.025f * index, {0, -22}, 0.15f);
    }
    UiMotion::Reveal(buildText->Layout(), 0.07f, {0, -10}, 0.16f);
    UiMotion::PlayButtonIntro(*abandonButton, 0.075f, {-12, 0}, 0.14f);
}

void RoguelikeUpgradeUi2D::HideImmediate() {
    CloseImmediately();
    selecting = false;
}

void RoguelikeUpgradeUi2D::SelectChoice(int index) {
    // The index is checked against the stored offers, which are empty before the first `Show`, so
    // a call that early is ignored.
    if (index < 0 || index >= static_cast<int>(shownChoices.size()) || selecting) return;
    // Set before the callback runs, so a second click that arrives during it is refused. It holds
    // until the next `Show` or `HideImmediate`.
    selecting = true;
    for (ChoiceView& view : choiceViews) view.button->interactable = false;
    Core::GameplayAudioRequests::RequestUiConfirm();
    // The callback receives a reference into `shownChoices`, which the next `Show` replaces. A
    // handler that needs the choice after that must copy it.
    if (selectAction) selectAction(shownChoices[index]);
}

void RoguelikeUpgradeUi2D::RefreshLanguage() {
    titleText->text = GameLocalization::Format("rogue.upgradeTitle", shownStage);
    // A stage that offers attachments has a slot, which the prompt names; an empty result means
    // the offers are stat upgrades.
    const std::optional<Slot> slot = Run::TryGetAttachmentSlotForStage(shownStage);
    promptText->text = slot ? GameLocalization::Format("rogue.attachmentPrompt", SlotName(*slot))
                            : GameLocalization::Get("rogue.statPrompt");
    Widgets::LabelOf(*abandonButton).text = GameLocalization::Get("rogue.abandon");
    buildText->text = BuildSummary();

    for (int index = 0; index < ChoiceCount; ++index) {
        ChoiceView& view = choiceViews[index];
        // A language change before the first `Show` finds no offers and hides the cards. One that
        // comes after a pick keeps them locked, because `selecting` is still set.
        const bool shown = index < static_cast<int>(shownChoices.size());
        view.button->Object().SetActive(shown);
        view.button->interactable = shown && !selecting;
        if (shown) RefreshChoice(view, shownChoices[index]);
    }
}

// A stat card shows its rank both at the top and at the bottom. An attachment card shows its slot
// in those two places instead, and falls back to the rank if the catalogue has no entry for it.
void RoguelikeUpgradeUi2D::RefreshChoice(ChoiceView& view, const Choice& choice) const {
    const std::string rank =
        GameLocalization::Format("rogue.rank", choice.rankAfterSelection, Run::MaxRank(choice.kind));
    if (choice.kind != Kind::Attachment) {
        const StatText text = StatTextOf(choice.kind);
        view.category->text = view.rank->text = rank;
        view.title->text = GameLocalization::Get(text.title);
        view.description->text = GameLocalization::Get(text.description);
        return;
    }

    view.title->text = AttachmentName(choice.attachment);
    const Core::CampaignAttachmentInfo* info = Core::CampaignLoadoutConfig::TryGetInfo(choice.attachment);
    if (!info) {
        view.category->text = view.rank->text = rank;
        // The views are reused, so the description of an earlier offer would otherwise remain.
        view.description->text.clear();
        return;
    }
    const std::string slot = SlotName(info->slot);
    view.category->text = GameLocalization::Format("rogue.attachment", slot);
    view.description->text =
        GameLocalization::Format(info->slot == Slot::Module ? "rogue.moduleDesc" : "rogue.attachmentDesc", slot);
    view.rank->text = slot;
}

std::string RoguelikeUpgradeUi2D::BuildSummary() {
    // The cast makes a negative seed print as plain hex digits: -1 becomes FFFFFFFF, and 255
    // becomes 000000FF.
    const std::string seed = fmt::format("{:08X}", static_cast<std::uint32_t>(Run::Seed()));
    // The cooldown is turned into a firing rate: a multiplier of 0.8 gives 1 / 0.8 - 1 = 0.25,
    // shown as 25. The other multipliers lose their base of 1, so 1.5 shows 50. A value worse than
    // the base shows 0, because `Percent` cuts off negatives. A damage bonus of 0 shows as 1.
    return GameLocalization::Format(
        "rogue.currentBuild", Run::DamageBonus() + 1, Percent(1 / Run::FireCooldownMultiplier() - 1),
        Percent(Run::BulletSpeedMultiplier() - 1), Percent(Run::ProjectileScaleMultiplier() - 1),
        Percent(Run::RicochetChance()), seed);
}

void RoguelikeUpgradeUi2D::ApplyLayout() {
    const Vec2 safeSize = Object().Parent()->Get<UiRect>()->Size();
    // Stored before the layout because `ApplyPortraitLayout` computes its surface from it, and
    // `OnUpdate` compares against it.
    laidOutFor = safeSize;
    if (Screen::IsPortrait())
        return ApplyPortraitLayout(std::min(Phone::Unit(safeSize), safeSize.y / Portrait::ColumnHeight));
    ApplyDesktopLayout();
}

// Sets every place, size and font anew rather than only the differences, since the views may still
// carry the portrait values.
void RoguelikeUpgradeUi2D::ApplyDesktopLayout() {
    Phone::Place(*panel, Align::Center, {}, SurfaceSize, 1);
    Phone::Place(accent->Layout(), TopRule.anchor, TopRule.position, TopRule.size, 1);
    PlaceDesktop(*titleText, Title);
    PlaceDesktop(*promptText, Prompt);
    for (int index = 0; index < ChoiceCount; ++index) {
        ChoiceView& view = choiceViews[index];
        Place(*view.button, {ChoiceSize, ChoicePositions[index], ChoiceLabelSize});
        Phone::Place(view.accent->Layout(), ChoiceAccent.anchor, ChoiceAccent.position, ChoiceAccent.size, 1);
        PlaceDesktop(*view.category, Category);
        PlaceDesktop(*view.title, ChoiceTitle);
        PlaceDesktop(*view.description, Description);
        PlaceDesktop(*view.rank, Rank);
    }
    PlaceDesktop(*buildText, CurrentBuild);
    abandonButton->Layout().Place(Align::BottomLeft, AbandonPosition, AbandonSize);
    // The button's motion keeps a resting position of its own, which has to follow the new place.
    UiMotion::EnhanceButton(*abandonButton).SetRestingPosition(AbandonPosition);
    PlaceText(Widgets::LabelOf(*abandonButton), {.size = AbandonSize}, AbandonFontSize);
}

void RoguelikeUpgradeUi2D::ApplyPortraitLayout(float unit) {
    using namespace Portrait;
    // Dividing by `unit` turns the safe area into phone units, which the placing calls multiply
    // back. At unit 1 a 390 by 844 area gives a surface of 366 by 820 and an inner width of 342.
    const Vec2 surface = laidOutFor / unit - Vec2{2 * Margin, 2 * Margin};
    const float innerWidth = surface.x - 2 * Margin;
    // With an inner width of 342, a text starting at 26 gets 342 - 26 - 36 = 280, the width in the
    // table; with 400 it gets 338. The spec is taken by value, so the table itself stays
    // unchanged.
    const auto widened = [innerWidth](TextSpec spec) {
        spec.placement.size.x = innerWidth - spec.placement.position.x - CardTextRightInset;
        return spec;
    };
    Phone::Place(*panel, Align::Center, {}, surface, unit);
    Phone::Place(accent->Layout(), Align::Top, {0, -RuleInset}, {surface.x - 2 * RuleInset, 3}, unit);
    PlacePortrait(*titleText, Portrait::Title, unit);
    PlacePortrait(*promptText, Portrait::Prompt, unit);
    for (int index = 0; index < ChoiceCount; ++index) {
        ChoiceView& view = choiceViews[index];
        // The tops are 100, 252 and 404, so the last card ends at 546. With the footer's 126 that
        // makes 672, the height of the surface when the safe area is exactly `ColumnHeight` units
        // high.
        const float top = FirstChoiceTop + static_cast<float>(index) * (ChoiceHeight + ChoiceGap);
        Phone::Button(*view.button, Align::Top, {0, -top}, {innerWidth, ChoiceHeight}, unit);
        Phone::Place(view.accent->Layout(), Portrait::ChoiceAccent.anchor, Portrait::ChoiceAccent.position,
                     Portrait::ChoiceAccent.size, unit);
        PlacePortrait(*view.category, widened(Portrait::Category), unit);
        PlacePortrait(*view.title, widened(Portrait::ChoiceTitle), unit);
        PlacePortrait(*view.description, widened(Portrait::Description), unit);
        PlacePortrait(*view.rank, widened(Portrait::Rank), unit);
    }
    PlacePortrait(*buildText, Portrait::CurrentBuild, unit);
    Phone::Button(*abandonButton, Align::BottomLeft, Portrait::AbandonPosition, Portrait::AbandonSize, unit);
    Phone::Font(Widgets::LabelOf(*abandonButton), Portrait::AbandonFontSize, unit, true);
}

void RoguelikeUpgradeUi2D::OnEnable() {
    languageChanged = GameLocalization::LanguageChanged().Connect([this] { RefreshLanguage(); });
}

void RoguelikeUpgradeUi2D::OnUpdate() {
    // The parent's size is compared because the layout is measured from it. `Show` lays out by
    // itself, which covers a change made while the picker was hidden.
    if (Object().Parent()->Get<UiRect>()->Size() != laidOutFor) ApplyLayout();
}

void RoguelikeUpgradeUi2D::OnDisable() {
    languageChanged.Disconnect();
    // Clears the overlay's own active flag if it is still set, so the picker does not come back
    // with its old offers when its parent is enabled again.
    if (IsVisible()) HideImmediate();
}

void RoguelikeUpgradeUi2D::OnDestroy() {
    // Ends the motions on the overlay and the panel, so none goes on to touch a destroyed object.
    UiMotion::Kill(&Object());
    UiMotion::Kill(panel.Get());
}

} // namespace Wexmoral::TwoD
